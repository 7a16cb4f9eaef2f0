// The seven shapes and the quarter turn.

#include "engine/Piece.h"

#include "engine/Rules.h"

namespace {
// Builds pieces from fixed 3 x 3 templates, turns boxes and lands pieces. A new piece copies its
// template, so a later turn changes that piece's cells and leaves the shared table as it was.
constexpr Shape Box(std::array<std::int32_t, 9> ACells) {
    return Shape{ACells};
}
} // namespace

const std::array<Shape, 7> kShapes = {
    Box({0, 1, 0, //
         0, 1, 0, //
         0, 1, 0}),
    Box({1, 1, 0, //
         0, 1, 0, //
         0, 1, 0}),
    Box({0, 1, 1, //
         0, 1, 0, //
         0, 1, 0}),
    Box({0, 1, 0, //
         1, 1, 1, //
         0, 0, 0}),
    Box({1, 0, 0, //
         1, 1, 0, //
         0, 1, 0}),
    Box({0, 0, 1, //
         0, 1, 1, //
         0, 1, 0}),
    Box({1, 1, 0, //
         1, 1, 0, //
         0, 0, 0}),
};

Shape TurnClockwise(const Shape& AShape) {
    Shape turned;
    // Column c of the result reads source row 4 - c: a cell at (1, 1) moves to (1, 3), and the
    // centre stays put.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            turned(r, c) = AShape(4 - c, r);
    return turned;
}

Piece::Piece(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow, std::int32_t AKind)
    : Kind(AKind), Col(ACol), Row(ARow), Tile(ATile), Falling(true) {
    if (AKind >= 1 && AKind <= std::int32_t(kShapes.size()))
        Cells = kShapes[AKind - 1];
}

void Piece::Land() {
    Falling = false;
    Tile = kSolidTile;
}
