// The seven shapes and the quarter turn.

#include "tests/support/Well.h"

#include <gtest/gtest.h>

namespace {

// Kinds count from 1 while kShapes counts from 0, hence the kind - 1 here and in the turn tests
// below.
TEST(Shapes, TheSevenTemplates) {
    const std::array<const char*, 7> templates = {"010/010/010", "110/010/010", "011/010/010",
                                                  "010/111/000", "100/110/010", "001/011/010",
                                                  "110/110/000"};
    for (int kind = 1; kind <= 7; ++kind) {
        // Tile, column and row get three different values, so a constructor that mixed them up
        // would fail the checks below.
        const Piece piece(9, 4, 6, kind);
        EXPECT_EQ(ShapeText(piece.Cells), templates[kind - 1]) << "kind " << kind;
        EXPECT_EQ(ShapeText(kShapes[kind - 1]), templates[kind - 1]);
        EXPECT_EQ(piece.Kind, kind);
        EXPECT_EQ(piece.Tile, 9);
        EXPECT_EQ(piece.Col, 4);
        EXPECT_EQ(piece.Row, 6);
        EXPECT_TRUE(piece.Falling);
        // Cells is indexed from 1, so (2, 2) is the middle of the 3 x 3 box, the one cell a turn
        // leaves in place: (2, 4 - 2).
        EXPECT_EQ(piece.Cells(2, 2), 1) << "every kind fills the centre";
    }
}

TEST(Shapes, AKindOutsideTheTableGivesAnEmptyBoxThatStillFalls) {
    // 0 and 8 lie just outside the valid 1 to 7 at either end.
    for (int kind : {0, 8, -1}) {
        const Piece piece(4, 7, 2, kind);
        EXPECT_EQ(ShapeText(piece.Cells), "000/000/000") << "kind " << kind;
        EXPECT_TRUE(piece.Falling);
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
        EXPECT_EQ(ShapeText(TurnClockwise(ShapeFrom(from))), to) << "from " << from;
    }
}

TEST(Turn, TurnsTheTemplatesClockwise) {
    // Kind 4, 010/111/000, fills (1, 2), (2, 1), (2, 2) and (2, 3); these land at (2, 3), (1, 2),
    // (2, 2) and (3, 2), which reads 010/011/010.
    const std::array<std::pair<int, const char*>, 4> examples = {
        {{1, "000/111/000"}, {4, "010/011/010"}, {5, "011/110/000"}, {7, "011/011/000"}}};
    for (auto [kind, turned] : examples) {
        EXPECT_EQ(ShapeText(TurnClockwise(kShapes[kind - 1])), turned) << "kind " << kind;
    }
}

TEST(Turn, FourTurnsGiveTheTemplateBackAndTwoDoForTheBar) {
    for (int kind = 1; kind <= 7; ++kind) {
        Shape shape = kShapes[kind - 1];
        int turns = 0;
        // The shape starts equal to its template, so it is turned before the first comparison; the
        // limit of 8 ends the loop if a turn never leads back.
        do {
            shape = TurnClockwise(shape);
            ++turns;
        } while (!(shape == kShapes[kind - 1]) && turns < 8);
        // The square, kind 7, needs four turns too: it fills a corner of the box, not its middle,
        // and moves from corner to corner.
        EXPECT_EQ(turns, kind == 1 ? 2 : 4) << "kind " << kind;
    }
}

} // namespace
