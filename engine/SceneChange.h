#pragma once
// What a step of the game asks a viewer to repaint, one change at a time and
// in the order it happened. The scene is a retained picture: each change
// paints over what it shows.

#include <cstdint>

struct SceneChange {
    enum class What : std::uint8_t {
        ClearScene,    // the whole picture blank
        Tile,          // cell (Col, Row) shows tile Value
        PieceTile,     // tile Value over cell (Col, Row), its key colour left out
        EraseCell,     // cell (Col, Row) blank
        ClearInterior, // the well's interior blank
        GridLines,     // the grid lines over the interior
        Score,         // the score, Value, at the top
        GameOver,      // the game-over text over the well
    };

    What Kind = What::ClearScene;
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::int32_t Value = 0;

    bool operator==(const SceneChange&) const = default;
};
