// The seven shapes and the quarter turn.

#include "tests/support/Well.h"

#include <gtest/gtest.h>

namespace {

TEST(Shapes, TheSevenTemplates) {
    const std::array<const char*, 7> templates = {"010/010/010", "110/010/010", "011/010/010",
                                                  "010/111/000", "100/110/010", "001/011/010",
                                                  "110/110/000"};
    for (int kind = 1; kind <= 7; ++kind) {
        const TDiamonds piece(9, 4, 6, kind);
        EXPECT_EQ(ShapeText(piece.FShape), templates[kind - 1]) << "kind " << kind;
        EXPECT_EQ(ShapeText(DiamondShapes[kind - 1]), templates[kind - 1]);
        EXPECT_EQ(piece.FKind, kind);
        EXPECT_EQ(piece.FTile, 9);
        EXPECT_EQ(piece.FCol, 4);
        EXPECT_EQ(piece.FRow, 6);
        EXPECT_EQ(piece.FFalling, 1);
        EXPECT_EQ(piece.FShape(2, 2), 1) << "every kind fills the centre";
    }
}

TEST(Shapes, AKindOutsideTheTableGivesAnEmptyBoxThatStillFalls) {
    for (int kind : {0, 8, -1}) {
        const TDiamonds piece(4, 7, 2, kind);
        EXPECT_EQ(ShapeText(piece.FShape), "000/000/000") << "kind " << kind;
        EXPECT_EQ(piece.FFalling, 1);
    }
}

TEST(Turn, EachCellGoesWhereTheTableSays) {
    // result (r, c) takes source (4 - c, r): so a lone source cell at (r, c)
    // lands at (c, 4 - r).
    const std::array<std::pair<const char*, const char*>, 9> moves = {{
        {"100/000/000", "001/000/000"},
        {"010/000/000", "000/001/000"},
        {"001/000/000", "000/000/001"},
        {"000/100/000", "010/000/000"},
        {"000/010/000", "000/010/000"},
        {"000/001/000", "000/000/010"},
        {"000/000/100", "100/000/000"},
        {"000/000/010", "000/100/000"},
        {"000/000/001", "000/000/100"},
    }};
    for (auto [from, to] : moves) {
        TShape result;
        TDiamonds::RotateShape(ShapeFrom(from), result);
        EXPECT_EQ(ShapeText(result), to) << "from " << from;
        TShape inPlace = ShapeFrom(from);
        TDiamonds::RotateShape(inPlace, inPlace);
        EXPECT_EQ(ShapeText(inPlace), to) << "in place, from " << from;
    }
}

TEST(Turn, TurnsTheTemplatesClockwise) {
    const std::array<std::pair<int, const char*>, 4> examples = {
        {{1, "000/111/000"}, {4, "010/011/010"}, {5, "011/110/000"}, {7, "011/011/000"}}};
    for (auto [kind, turned] : examples) {
        TShape shape = DiamondShapes[kind - 1];
        TDiamonds::RotateShape(shape, shape);
        EXPECT_EQ(ShapeText(shape), turned) << "kind " << kind;
    }
}

TEST(Turn, FourTurnsGiveTheTemplateBackAndTwoDoForTheBar) {
    for (int kind = 1; kind <= 7; ++kind) {
        TShape shape = DiamondShapes[kind - 1];
        int turns = 0;
        do {
            TDiamonds::RotateShape(shape, shape);
            ++turns;
        } while (!(shape == DiamondShapes[kind - 1]) && turns < 8);
        EXPECT_EQ(turns, kind == 1 ? 2 : 4) << "kind " << kind;
    }
}

TEST(Turn, ReadsButNeverWritesThePiece) {
    const TDiamonds piece(6, 3, 5, 2);
    TShape turned;
    TDiamonds::RotateShape(piece.FShape, turned);
    EXPECT_EQ(ShapeText(piece.FShape), "110/010/010");
    EXPECT_EQ(ShapeText(turned), "001/111/000");
    EXPECT_EQ(piece.FCol, 3);
    EXPECT_EQ(piece.FRow, 5);
}

} // namespace
