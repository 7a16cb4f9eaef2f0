#pragma once
// The falling piece: a 3 x 3 box of cells on the well, its kind and tile.

#include <array>
#include <cstdint>

// A piece's box, 1 filled and 0 empty, indexed (row 1..3, column 1..3) and
// stored row by row.
struct Shape {
    std::array<std::int32_t, 9> Cells{};

    std::int32_t& operator()(int ARow, int ACol) { return Cells[(ARow - 1) * 3 + (ACol - 1)]; }
    std::int32_t operator()(int ARow, int ACol) const { return Cells[(ARow - 1) * 3 + (ACol - 1)]; }
    bool operator==(const Shape&) const = default;
};

// The seven shapes, kinds 1 to 7 at indexes 0 to 6. Kind 1 is a bar of three
// cells; every kind fills the centre cell.
extern const std::array<Shape, 7> kShapes;
constexpr std::int32_t kSquareKind = 7;

// The clockwise quarter turn of a box.
Shape TurnClockwise(const Shape& AShape);

// Box cell (r, c) lies on well column Col + c - 1 and row Row + r - 1. Only
// filled cells need to lie inside the well: an empty edge of the box may
// stand on a wall.
struct Piece {
    // A live piece of AKind's shape; a kind outside 1..7 has no filled cell.
    Piece(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow, std::int32_t AKind);

    Shape Cells{};
    std::int32_t Kind = 0;
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::int32_t Tile = 0;
    bool Falling = false; // live; false once landed or blocked at its spawn

    // Turns it into landed blocks: no longer falling, drawn as solid cells.
    void Land();
};
