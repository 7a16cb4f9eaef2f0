#pragma once
// Paints what the game reports (SceneChange) onto the scene's canvas, with
// the tiles of the sheet and the score and game-over texts.

#include "engine/SceneChange.h"
#include "platform/Graphics.h"

#include <span>
#include <string>
#include <vector>

class ScenePainter {
public:
    // Keeps a copy of ATiles: a sheet four square tiles wide.
    explicit ScenePainter(const TBitmap& ATiles);
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;

    const TBitmap& Tiles() const { return FTiles; }
    std::int32_t TileSize() const { return FTileSize; }
    // Whole rows of four; a partial last row is ignored.
    std::int32_t TileCount() const { return FTileCount; }
    // The picture that shows the whole well and the score above it.
    int SceneWidth() const;
    int SceneHeight() const;

    void Paint(TCanvas& ACanvas, std::span<const SceneChange> AChanges) const;
    void Paint(TCanvas& ACanvas, const SceneChange& AChange) const;

    // The texts the scene shows: the score above the well, and the word in
    // its middle once the game is over.
    static std::string ScoreText(std::int32_t AScore);
    // The colour the grid lines are drawn in.
    static constexpr TColor kGridLineColour = 0xFFF0F0;
    static std::string GameOverText();

private:
    TRect CellRect(std::int32_t ACol, std::int32_t ARow) const;
    TRect InteriorRect() const;
    void DrawTile(TCanvas& ACanvas, std::int32_t ATile, std::int32_t ACol, std::int32_t ARow,
                  bool ATransparent) const;
    void DrawGridLines(TCanvas& ACanvas) const;
    void DrawScore(TCanvas& ACanvas, std::int32_t AScore) const;
    void DrawGameOver(TCanvas& ACanvas) const;

    TBitmap FTiles;
    std::int32_t FTileSize = 0;
    std::int32_t FTileCount = 0;
    // Whether a tile has pixels of the key colour: a piece drawn with a tile
    // that has none covers its cells like an opaque tile, and is copied so.
    std::vector<bool> FTileHasKey;
};
