// One tick of the gravity clock: falling, landing, row clearing and score.

#include "tests/support/NeedsAPage.h"
#include "tests/support/Well.h"

#include <gtest/gtest.h>

namespace {

// In the browser, the scene's texts are drawn by the browser's canvas.
KOBBLET_NEEDS_A_PAGE("Gravity*");

using Rows = std::vector<std::string>;

// The solid cell at (8, 19) lies directly under the bar's lowest cell at (8, 18), so a single tick
// does three things: it writes the bar into the grid without moving it, checks its rows and spawns
// the next piece. The score stays 0 because row 19 still has its gap in column 6.
TEST(Gravity, APieceOnASolidCellLandsInPlaceAndTheNextOneSpawns) {
    Scene well;
    well.fill({"#####.########"});
    well.place(1, 7, 16, 6); // the bar fills column 8, rows 16 to 18
    well.tick();
    EXPECT_EQ(well.rows(16),
              (Rows{".......#......", ".......#......", ".......#......", "#####.########"}));
    // The bar was placed with tile 6, so finding kSolidTile here shows that landing repaints the
    // cells and does not only mark them in the grid.
    for (int row = 16; row <= 18; ++row)
        EXPECT_EQ(well.tileAt(8, row), kSolidTile);
    EXPECT_EQ(well.piece().Row, kWellTop) << "the next piece waits at the spawn point";
    EXPECT_TRUE(well.piece().Falling);
    EXPECT_EQ(well.game().Score(), 0);
}

// Collision goes by a piece's filled cells and not by its 3 x 3 box. At row 18 the box covers rows
// 18 to 20, and its empty third row may overlap the floor in row 20.
TEST(Gravity, APieceWithAnEmptyBottomRowSinksOntoTheFloorRow) {
    Scene well;
    well.place(4, 5, kWellTop); // 010/111/000
    int ticks = 0;
    // The loop stops as soon as the box reaches row 18, before the tick that lands it; 40 only
    // bounds the loop should the piece never get there. One row a tick from row 2 to row 18 gives
    // the 16 ticks expected below.
    while (well.piece().Falling && well.piece().Row < 18 && ticks < 40) {
        well.tick();
        ++ticks;
    }
    EXPECT_EQ(well.piece().Row, kWellBottom - 2) << "its empty third row lies on the floor";
    EXPECT_EQ(ticks, 16);
    well.tick();
    EXPECT_EQ(well.rows(18), (Rows{".....#........", "....###......."}));
}

// One landing of an upright bar, with the well's bottom rows before and after it. The length of
// after sets how many rows are compared, counted up from row 19.
struct ClearCase {
    const char* name;
    Rows before; // rows 17 to 19, the bar then fills column 8 of all three
    Rows after;
    int score;
};
void PrintTo(const ClearCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}

class ClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearTest, FullRowsAmongThePiecesRowsAreRemovedForFifteenEach) {
    const ClearCase& c = GetParam();
    Scene well;
    // This marker row lies above the bar's three rows, so its final place shows how far the rows
    // above have moved: with two rows removed it goes from row 16 to row 18.
    well.fill({"...##........."}, 16);
    well.fill(c.before);
    well.place(1, 7, 17);
    well.tick();
    Rows expected = c.after;
    // Aligns the expected rows with the floor: four rows are read from row 16, three from row 17.
    EXPECT_EQ(well.rows(20 - int(expected.size())), expected);
    EXPECT_EQ(well.game().Score(), c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Gravity, ClearTest,
    ::testing::Values(
        ClearCase{"none",
                  {"#.#####.######", "#.#####.######", "#.#####.######"},
                  {"...##.........", "#.############", "#.############", "#.############"},
                  0},
        ClearCase{"one",
                  {"..............", "..............", "#######.######"},
                  {"..............", "...##.........", ".......#......", ".......#......"},
                  15},
        // The row between the two removed ones ends one row lower, the rows
        // above the box two rows lower.
        ClearCase{"two_apart",
                  {"#######.######", "#.#####.######", "#######.######"},
                  {"..............", "...##.........", "#.############"},
                  30},
        ClearCase{"three",
                  {"#######.######", "#######.######", "#######.######"},
                  {"..............", "..............", "..............", "...##........."},
                  45}),
    [](const auto& info) { return info.param.name; });

// Removing row 19 moves the rows above it down by one. Row 2 is the well's first row, so its
// pattern arrives in row 3 and also stays in row 2.
TEST(Gravity, TheTopRowIsCopiedIntoTheRowBelowWhenRowsMoveDown) {
    Scene well;
    well.fill({"..#..........."}, kWellTop);
    well.fill({"#######.######"});
    well.place(1, 7, 17);
    well.tick();
    EXPECT_EQ(well.rows(kWellTop, kWellTop + 1), (Rows{"..#...........", "..#..........."}));
}

// The bar completes row 2, which scores 15 but keeps its cells as removed marks, shown as x. The
// next piece spawns with its box over those marks, which ends the game within the same tick.
TEST(Gravity, AFullTopRowIsFlashedMarkedAndKeptAndTheGameEnds) {
    Scene well;
    well.game().SetRunning(true);
    well.fill({"#######.######", "..............", "..............", ".......#......"}, kWellTop);
    well.place(1, 7, kWellTop); // lands in place on the cell of row 5
    well.tick();

    EXPECT_EQ(well.rows(kWellTop, 5),
              (Rows{"xxxxxxxxxxxxxx", ".......#......", ".......#......", ".......#......"}));
    EXPECT_EQ(well.game().Score(), 15);
    for (int col = kWellLeft; col < kWellRight; ++col)
        EXPECT_EQ(well.tileAt(col, kWellTop), kFlashTile) << "column " << col;
    EXPECT_FALSE(well.game().Running());
    EXPECT_FALSE(well.piece().Falling);
    EXPECT_EQ(well.piece().Tile, kSolidTile);
    // Rows 3 and 4 of the spawn box hold the landed bar in column 8, so only the cells still empty
    // in the grid can show whether the new piece was drawn.
    for (int row = 3; row <= 4; ++row)
        for (int col = 7; col <= 9; ++col)
            if (well.game().Cell(col, row) == kEmpty) {
                EXPECT_EQ(well.tileAt(col, row), -1) << "the blocked piece is not drawn";
            }
}

// Landing by key and clearing by tick are separate steps. The second press writes the bar into the
// grid and ends its fall, while the full row 19 stays and the score waits for the tick.
TEST(Gravity, TheDownKeyLandsAPieceThatTheNextTickCompletes) {
    Scene well;
    well.fill({"#######.######"});
    well.place(1, 7, 16, 11);
    well.move(Move::Down);
    EXPECT_EQ(well.piece().Row, 17);
    well.move(Move::Down);
    EXPECT_FALSE(well.piece().Falling) << "landed on the floor";
    EXPECT_EQ(well.rows(19), Rows{"##############"}) << "written, not yet removed";
    EXPECT_EQ(well.tileAt(8, 17), kSolidTile);

    // Drops the drawing done by the landing, so that HasChanges below answers for the four refused
    // moves alone.
    well.canvas().TakeChanges();
    for (const Move move : {Move::Left, Move::Right, Move::Turn, Move::Down})
        well.move(move);
    EXPECT_EQ(well.piece().Col, 7);
    EXPECT_EQ(well.piece().Row, 17);
    EXPECT_FALSE(well.canvas().HasChanges()) << "nothing moves until the next spawn";

    well.tick();
    EXPECT_EQ(well.game().Score(), 15);
    // The bar stood in rows 17 to 19; with row 19 removed, its upper two cells move down to rows
    // 18 and 19.
    EXPECT_EQ(well.rows(17), (Rows{"..............", ".......#......", ".......#......"}));
    EXPECT_EQ(well.piece().Row, kWellTop);
    EXPECT_TRUE(well.piece().Falling);
}

TEST(Gravity, ATickAfterGameOverHandlesTheBlockedPieceAndSpawnsAgain) {
    Scene well;
    well.game().SetRunning(true);
    well.fill({"..............", ".......#......"}, kWellTop + 1); // (8, 4) solid
    well.place(1, 7, kWellTop);
    well.checkGameOver();
    ASSERT_FALSE(well.game().Running());
    // Sets the game running again with the blocked piece still in place, the state in which a tick
    // meets a piece that is not falling and was not yet written to the grid.
    well.game().SetRunning(true);
    well.tick(); // the blocked piece is locked where it stands
    EXPECT_EQ(well.game().Cell(8, kWellTop), kSolid);
    EXPECT_FALSE(well.piece().Falling) << "the next spawn is blocked too";
    EXPECT_FALSE(well.game().Running());
}

} // namespace
