// The player's moves: shift, turn and push down.

#include "tests/support/NeedsAPage.h"
#include "tests/support/Well.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// In the browser, the scene's texts are drawn by the browser's canvas.
KOBBLET_NEEDS_A_PAGE("Moves*");

// The bar fills the middle column of its box, so the box may overlap a wall by its empty side
// column: Col 0 puts the bar in column 1, Col 13 in column 14. Twenty presses are more than the 7
// and 13 steps needed, so the surplus ones test the refusal.
TEST(Moves, TheUprightBarShiftsUntilItsBoxStandsOnEitherWall) {
    Scene well;
    well.place(1, 7, 5, 8);
    for (int i = 0; i < 20; ++i)
        well.move(Move::Left);
    EXPECT_EQ(well.piece().Col, 0) << "the bar in column 1";
    EXPECT_EQ(well.tileAt(1, 6), 8);
    EXPECT_EQ(well.tileAt(0, 6), kWallTile) << "the empty box column leaves the wall alone";
    for (int i = 0; i < 20; ++i)
        well.move(Move::Right);
    EXPECT_EQ(well.piece().Col, 13) << "the bar in column 14";
    EXPECT_EQ(well.tileAt(14, 6), 8);
    EXPECT_EQ(well.tileAt(15, 6), kWallTile);
}

// With blocks in columns 6 and 8, the bar in column 7 can go neither way, and lying flat it would
// cover (6, 6) and (8, 6). A refused move still erases and redraws, so the picture has to end up
// identical, pixel for pixel.
TEST(Moves, ARefusedMoveOrTurnRedrawsThePieceInPlace) {
    Scene well;
    well.fill({".....#.#......", ".....#.#......", ".....#.#......"}, 5);
    well.place(1, 6, 5, 12); // the bar in column 7, between two columns of blocks
    well.redraw();
    const std::vector<std::uint32_t> before = well.picture().Pixels().Data;
    for (const Move move : {Move::Left, Move::Right, Move::Turn}) {
        // Emptied before each move, so that a change seen afterwards belongs to that move.
        well.canvas().TakeChanges();
        well.move(move);
        EXPECT_EQ(well.piece().Col, 6) << "move " << int(move);
        EXPECT_EQ(ShapeText(well.piece().Cells), "010/010/010") << "move " << int(move);
        EXPECT_TRUE(well.canvas().HasChanges()) << "erased and drawn again, move " << int(move);
        EXPECT_EQ(well.picture().Pixels().Data, before) << "back in place, move " << int(move);
        for (int row = 5; row <= 7; ++row)
            EXPECT_EQ(well.tileAt(7, row), 12);
    }
}

// A kind in one orientation, with the box position at which an empty side of the box overlaps a
// wall or the floor.
struct WallCase {
    int kind;
    const char* shape;
    int col, row;
};
void PrintTo(const WallCase& ACase, std::ostream* AOut) {
    *AOut << "kind " << ACase.kind << " " << ACase.shape;
}

class NoTurnTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(NoTurnTest, ABoxStandingOnAWallOrTheFloorCannotTurn) {
    const WallCase& c = GetParam();
    Scene well;
    Piece& piece = well.place(c.kind, c.col, c.row);
    // Sets the orientation directly, since place takes only a kind and turning the piece there is
    // the very thing under test.
    piece.Cells = ShapeFrom(c.shape);
    // The turn would bring filled cells into the overlapped side. The upright bar at column 0, for
    // example, would lie flat across columns 0 to 2 and hit the wall.
    well.move(Move::Turn);
    EXPECT_EQ(ShapeText(well.piece().Cells), c.shape);
}

// Builds 18 cases, six kinds at three places. Kind 7 is left out because a turn gives it the same
// shape, so the test could not tell a refusal from a turn.
std::vector<WallCase> WallCases() {
    // The orientations whose first column, third column or bottom row is empty.
    const std::vector<std::array<const char*, 4>> table = {
        {"1", "010/010/010", "010/010/010", "000/111/000"},
        {"2", "010/010/011", "110/010/010", "001/111/000"},
        {"3", "011/010/010", "010/010/110", "100/111/000"},
        {"4", "010/011/010", "010/110/010", "010/111/000"},
        {"5", "010/011/001", "100/110/010", "011/110/000"},
        {"6", "001/011/010", "010/110/100", "110/011/000"},
    };
    std::vector<WallCase> cases;
    for (const auto& row : table) {
        const int kind = std::stoi(row[0]);
        // The three positions match the table's shape columns: a box at column 0 overlaps the left
        // wall, one at column 13 reaches the right wall in column 15, and one at row 18 reaches
        // the floor in row 20.
        cases.push_back({kind, row[1], 0, 8});
        cases.push_back({kind, row[2], 13, 8});
        cases.push_back({kind, row[3], 5, 18});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Moves, NoTurnTest, ::testing::ValuesIn(WallCases()), [](const auto& info) {
    const WallCase& c = info.param;
    // The case stores no name for its place, so it is told from the column; the floor cases stand
    // at column 5.
    const char* where = c.col == 0 ? "left_wall" : c.col == 13 ? "right_wall" : "floor";
    return "kind" + std::to_string(c.kind) + "_" + where;
});

// Eight turns are a multiple of each cycle length, 1, 2 or 4, so the piece must end in the shape
// it started with. The box is clear of walls and blocks, so no turn is refused.
TEST(Moves, TurningCyclesThroughTheOrientationsAndNeverTurnsTheSquare) {
    for (int kind = 1; kind <= 7; ++kind) {
        Scene well;
        well.place(kind, 6, 8);
        std::set<std::string> seen;
        for (int i = 0; i < 8; ++i) {
            seen.insert(ShapeText(well.piece().Cells));
            well.move(Move::Turn);
        }
        // Orientations are counted as cells within the box, so a shape that looks the same but
        // sits elsewhere in the box counts as another one.
        const std::size_t expected = kind == 1 ? 2 : kind == 7 ? 1 : 4;
        EXPECT_EQ(seen.size(), expected) << "kind " << kind;
        EXPECT_EQ(well.piece().Cells, kShapes[kind - 1]) << "kind " << kind;
    }
}

TEST(Moves, ATurnOntoASolidCellIsRefused) {
    Scene well;
    well.fill({"....#........."}, 9);
    well.place(1, 5, 8); // upright bar in column 6; flat it would cover (5, 9)
    // The piece is not pushed aside to make the turn fit: one column to the right the flat bar
    // would cover the free cells (6, 9) to (8, 9), yet Col must stay 5.
    well.move(Move::Turn);
    EXPECT_EQ(ShapeText(well.piece().Cells), "010/010/010");
    EXPECT_EQ(well.piece().Col, 5);
    EXPECT_EQ(well.piece().Row, 8);
}

TEST(Moves, AValueThatIsNoMoveDoesNothing) {
    Scene well;
    well.fill({"##.###########"});
    well.place(3, 6, 9);
    well.game().SetRunning(true);
    well.canvas().TakeChanges();
    // A copy taken by value, so the checks below compare with the state before the calls.
    const Piece before = well.piece();
    const auto rows = well.rows(kWellTop);
    for (const int value : {4, 5, 255, -1}) {
        well.move(Move(value));
        // Checked inside the loop and fatal, so the first value that changes anything is the one
        // named.
        ASSERT_TRUE(well.game().Changes().empty()) << "value " << value;
    }
    EXPECT_EQ(well.piece().Cells, before.Cells);
    EXPECT_EQ(well.piece().Col, before.Col);
    EXPECT_EQ(well.piece().Row, before.Row);
    EXPECT_EQ(well.rows(kWellTop), rows);
    EXPECT_TRUE(well.game().Running());
    EXPECT_FALSE(well.canvas().HasChanges());
}

TEST(Moves, KeysMoveAPieceWhileTheGameIsPaused) {
    Scene well;
    well.fill({"#######.######"});
    well.place(1, 7, 14);
    ASSERT_FALSE(well.game().Running());
    well.move(Move::Left);
    well.move(Move::Right);
    well.move(Move::Right);
    EXPECT_EQ(well.piece().Col, 8);
    well.move(Move::Turn);
    EXPECT_EQ(ShapeText(well.piece().Cells), "000/111/000");
    // Three presses take the box from row 14 to 17, the fourth lands the bar in row 18 on the
    // blocks at columns 9 and 10, and the other six find a landed piece and do nothing.
    for (int i = 0; i < 10; ++i)
        well.move(Move::Down);
    EXPECT_EQ(well.piece().Row, 17) << "one row a press, landed on the blocks of row 19";
    EXPECT_FALSE(well.piece().Falling) << "it waits for the first tick after resuming";
    EXPECT_EQ(well.game().Score(), 0);
}

} // namespace
