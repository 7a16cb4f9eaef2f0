// The seven shapes and the quarter turn.

#include "engine/Udiamonds.h"

namespace {
// Supplies the shape templates, fills a new piece from them and computes turned boxes. A turn
// writes to the box the caller passes, so a piece's own cells change only if that box is its
// FShape or the caller copies the result back.
constexpr TShape Shape(std::array<std::int32_t, 9> ACells) {
    return TShape{ACells};
}
} // namespace

const std::array<TShape, 7> DiamondShapes = {
    Shape({0, 1, 0, //
           0, 1, 0, //
           0, 1, 0}),
    Shape({1, 1, 0, //
           0, 1, 0, //
           0, 1, 0}),
    Shape({0, 1, 1, //
           0, 1, 0, //
           0, 1, 0}),
    Shape({0, 1, 0, //
           1, 1, 1, //
           0, 0, 0}),
    Shape({1, 0, 0, //
           1, 1, 0, //
           0, 1, 0}),
    Shape({0, 0, 1, //
           0, 1, 1, //
           0, 1, 0}),
    Shape({1, 1, 0, //
           1, 1, 0, //
           0, 0, 0}),
};

TDiamonds::TDiamonds(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow, std::int32_t AKind) {
    FTile = ATile;
    FCol = ACol;
    FRow = ARow;
    FKind = AKind;
    // LoadShape reads FKind, so the kind has to be stored first.
    LoadShape();
    FFalling = 1;
}

void TDiamonds::LoadShape() {
    if (FKind >= 1 && FKind <= int(DiamondShapes.size()))
        FShape = DiamondShapes[FKind - 1];
}

void TDiamonds::RotateShape(const TShape& ASource, TShape& AResult) {
    // Copy first: the source and the result may be one matrix.
    const TShape source = ASource;
    // A cell at (1, 1) lands on (1, 3), and one at (3, 2) on (2, 1).
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            AResult(r, c) = source(4 - c, r);
}
