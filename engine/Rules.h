#pragma once
// The game's fixed numbers: the well the pieces fall into (its bounds and
// what its cells hold), the tiles of the sheet that show them and where the
// sheet comes from, the points a full row scores, and the clock's speeds.

#include <cstdint>

// The interior is columns 1 to 14 and rows 2 to 19; the walls are columns 0
// and 15 and rows 1 and 20. Row 0 holds the score.
constexpr std::int32_t kWellLeft = 1;
constexpr std::int32_t kWellTop = 2;
constexpr std::int32_t kWellRight = 15;
constexpr std::int32_t kWellBottom = 20;
constexpr std::int32_t kWellColumns = kWellRight + 1;
constexpr std::int32_t kWellRows = kWellBottom + 1;

// What a cell of the well holds.
constexpr std::int32_t kEmpty = 0;
constexpr std::int32_t kSolid = 1;   // a wall or a landed block
constexpr std::int32_t kRemoved = 2; // a cell of a full row being removed

// Tile indexes of the sheet, counted row by row, four tiles a row.
constexpr std::int32_t kWallTile = 0;
constexpr std::int32_t kSolidTile = 1;
constexpr std::int32_t kFlashTile = 2;
constexpr std::int32_t kFirstPieceTile = 4;

// The tile sheet is bitmap resource 101 of the program.
constexpr int kTileSheetResource = 101;

constexpr std::int32_t kPointsPerRow = 15;

// The gravity clock's period in a new game, and the step of Slower and
// Faster, in milliseconds.
constexpr std::uint32_t kNormalInterval = 500;
constexpr std::uint32_t kSpeedStep = 100;

// A box cell of a piece (0 or 1) collides with the well cell under it when
// the two add up to more than 1: a filled cell on anything non-empty, or any
// box cell on a cell being removed.
constexpr bool Collides(std::int32_t ABoxCell, std::int32_t AWellCell) {
    return ABoxCell + AWellCell > 1;
}
