// The playfield's life: construction, spawning, game over, restart, speed
// and pause.

#include "tests/support/Well.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The grid has 21 rows of 16 cells. Row 0 stays empty above the ceiling in row 1, the floor is row
// 20 and the walls are columns 0 and 15, which leaves columns 1 to 14 and rows 2 to 19 for play.
TEST(Playfield, ConstructionLaysOutTheWellOfTheGame) {
    Well well;
    TDispGroup& game = well.game();
    EXPECT_EQ(game.FTileSize, 16);
    EXPECT_EQ(game.TileCount(), 16);
    // The sizes are asserted before any cell is read, so a grid that is too small stops the test
    // instead of being read past its end.
    ASSERT_EQ(TDispGroupAccess::GridRows(game), 21u);
    for (int row = 0; row <= 20; ++row) {
        ASSERT_EQ(TDispGroupAccess::GridColumns(game, row), 16u);
        for (int col = 0; col <= 15; ++col) {
            const bool wall = row >= 1 && (row == 1 || row == 20 || col == 0 || col == 15);
            EXPECT_EQ(game.Cell(col, row), wall ? kSolid : kEmpty) << col << "," << row;
        }
    }
    EXPECT_EQ(game.Score(), 0);
    EXPECT_FALSE(game.GetRunning());
    EXPECT_EQ(game.GetInterval(), 500u);
    EXPECT_FALSE(game.FShowGrid);
    const TDiamonds& piece = game.Piece();
    EXPECT_GE(piece.FKind, 1);
    EXPECT_LE(piece.FKind, 7);
    EXPECT_GE(piece.FTile, 4);
    EXPECT_LE(piece.FTile, 14);
    EXPECT_EQ(piece.FCol, 7);
    EXPECT_EQ(piece.FRow, 2);
    EXPECT_EQ(piece.FFalling, 1);
}

TEST(Playfield, KeepsItsOwnCopyOfTheTileSheet) {
    auto sheet = std::make_unique<TBitmap>();
    sheet->Assign(TileSheet());
    TDispGroup game(*sheet, kWellLeft, kWellTop, kWellRight, kWellBottom);
    // The caller's bitmap is gone before the checks, so they can only read the playfield's own
    // copy. Pixel (16, 0) is the first one of the second tile.
    sheet.reset();
    EXPECT_EQ(game.FTiles->Bitmap().Width(), 64);
    EXPECT_EQ(game.FTiles->Bitmap().Canvas().GetPixel(16, 0), TileSheet().Canvas().GetPixel(16, 0));
}

// The new size is measured as at construction: 32 / 4 gives tiles of 8 pixels, and 52 / 8 gives
// six whole rows of four, 24 tiles, with 4 pixels left over.
TEST(Playfield, ReplacingTheSheetsImageMeasuresItAgain) {
    Well well;
    well.game().FTiles->Bitmap().SetSize(32, 52);
    EXPECT_EQ(well.game().FTileSize, 8);
    EXPECT_EQ(well.game().TileCount(), 24) << "a partial last row of tiles is ignored";
}

// Comparing whole sets catches a value out of range as well as a missing one. With 2000 draws over
// 7 kinds and 11 tiles, missing one by chance is practically ruled out.
TEST(Playfield, PiecesSpawnAtTheTopMiddleWithEveryKindAndTile) {
    Well well;
    std::set<int> kinds, tiles;
    for (int i = 0; i < 2000; ++i) {
        well.game().NewPiece();
        kinds.insert(well.piece().FKind);
        tiles.insert(well.piece().FTile);
        ASSERT_EQ(well.piece().FCol, 7);
        ASSERT_EQ(well.piece().FRow, 2);
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(tiles, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// One occupied grid cell and whether it ends the game for an upright bar spawning at column 7, row
// 2.
struct SpawnCase {
    const char* name;
    int col, row, value; // one grid cell inside the spawn box of an upright bar
    bool over;
};
void PrintTo(const SpawnCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}

class SpawnTest : public ::testing::TestWithParam<SpawnCase> {};

// A solid cell ends the game only under a filled cell of the piece, so (8, 4) does and (9, 3) does
// not. A removed mark ends it under an empty cell of the box too, as at (7, 2).
TEST_P(SpawnTest, TheGameEndsOnlyWhenTheBoxCollides) {
    const SpawnCase& c = GetParam();
    Well well;
    TDispGroupAccess::SetCell(well.game(), c.col, c.row, c.value);
    well.game().SetRunning(true);
    TDispGroupAccess::Score(well.game()) = 45;
    well.place(1, 7, 2, 9); // the bar fills column 8, rows 2 to 4
    // Placing the piece may have drawn something; dropping that leaves only what CheckGameOver
    // draws.
    well.canvas().TakeChanges();
    well.game().CheckGameOver();

    EXPECT_EQ(well.piece().FFalling, c.over ? 0 : 1);
    // A blocked piece has its tile 9 replaced by tile 1, while a piece that may fall keeps its
    // own.
    EXPECT_EQ(well.piece().FTile, c.over ? 1 : 9);
    EXPECT_EQ(well.game().GetRunning(), !c.over);
    EXPECT_EQ(well.game().Cell(c.col, c.row), c.value) << "the grid is left alone";
    EXPECT_EQ(well.game().Score(), 45);
    EXPECT_EQ(well.canvas().HasChanges(), c.over) << "only the game-over text is drawn";
}

INSTANTIATE_TEST_SUITE_P(Playfield, SpawnTest,
                         ::testing::Values(SpawnCase{"filled_cell_on_solid", 8, 4, kSolid, true},
                                           SpawnCase{"empty_cell_on_removed_row", 7, 2, kRemoved,
                                                     true},
                                           SpawnCase{"empty_cell_on_solid", 9, 3, kSolid, false},
                                           SpawnCase{"free_box", 6, 2, kSolid, false}),
                         [](const auto& info) { return info.param.name; });

enum class State { Running, Paused, Over };

class RestartTest : public ::testing::TestWithParam<State> {};

// Restart must give the same result from a running, a paused and a finished game: a cleared well,
// a falling piece and a running clock, even where the clock stood still before.
TEST_P(RestartTest, KeepsScoreSpeedAndGridLinesAndRunsAFreshWell) {
    Well well;
    TDispGroup& game = well.game();
    // Interval, grid lines and score all get values other than those of a new playfield (500, off
    // and 0), so a reset to the defaults would show.
    game.SetInterval(300);
    game.SetShowGrid(true);
    TDispGroupAccess::Score(game) = 30;
    well.fill({"#######.######", "#.############"});
    game.SetRunning(GetParam() == State::Running);
    if (GetParam() == State::Over) {
        // Reaches the game over through the real check: the clock runs, the bar's middle cell
        // meets the solid cell (8, 3), and CheckGameOver stops the clock.
        game.SetRunning(true);
        TDispGroupAccess::SetCell(game, 8, 3, kSolid);
        well.place(1, 7, 2);
        game.CheckGameOver();
        ASSERT_FALSE(game.GetRunning());
    }
    // Draws the blocks first, so that blank cells after Restart show that it cleared the picture
    // along with the grid.
    well.redraw();

    game.Restart();

    EXPECT_EQ(game.Score(), 30);
    EXPECT_EQ(game.GetInterval(), 300u);
    EXPECT_TRUE(game.FShowGrid);
    EXPECT_TRUE(game.GetRunning());
    EXPECT_EQ(well.piece().FFalling, 1);
    for (const std::string& row : well.rows(kWellTop))
        ASSERT_EQ(row, "..............");
    // The spawn box is checked too, so the new piece must not have been drawn yet when Restart
    // returns.
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            ASSERT_EQ(well.tileAt(col, row), -1) << "interior blanked at " << col << "," << row;
    EXPECT_EQ(well.tileAt(0, 5), kWallTile) << "walls stay";
}

std::string StateName(const ::testing::TestParamInfo<State>& AInfo) {
    return AInfo.param == State::Running  ? "running"
           : AInfo.param == State::Paused ? "paused"
                                          : "over";
}

INSTANTIATE_TEST_SUITE_P(Playfield, RestartTest,
                         ::testing::Values(State::Running, State::Paused, State::Over), StateName);

// Setting a property to the value it already has must not start the wait over, or repeated calls
// could hold off the next tick for good.
TEST(Playfield, RunningAndIntervalSetToTheirValuesChangeNothing) {
    Well well;
    TDispGroup& game = well.game();
    game.SetInterval(1000);
    game.SetRunning(true);
    Spin(120);
    // About 880 ms should be left here. The upper limit of 950 proves that the wait has moved on,
    // which the comparison after the repeated setters depends on.
    const int waited = game.RemainingTime();
    ASSERT_GT(waited, 0);
    ASSERT_LT(waited, 950);
    game.SetRunning(true);
    game.SetInterval(1000);
    EXPECT_LE(game.RemainingTime(), waited) << "the wait for the next tick goes on";
    game.SetInterval(2000);
    EXPECT_GT(game.RemainingTime(), 1500) << "a new interval restarts the wait";
    game.SetRunning(false);
    game.SetRunning(false);
    EXPECT_FALSE(game.GetRunning());
    // A stopped clock reports -1, which cannot be mistaken for a wait that has just run out.
    EXPECT_EQ(game.RemainingTime(), -1);
}

TEST(Playfield, AfterGameOverTicksResumeWhenRunningIsSetAgain) {
    Well well;
    TDispGroup& game = well.game();
    game.SetRunning(true);
    game.SetInterval(1);
    TDispGroupAccess::SetCell(game, 8, 3, kSolid);
    well.place(1, 7, 2);
    game.CheckGameOver();
    ASSERT_FALSE(game.GetRunning());
    // Frees the blocked cell, so that the game over is not simply found again on the first tick.
    TDispGroupAccess::SetCell(game, 8, 3, kEmpty);
    game.SetRunning(true);
    // No tick is called by hand: at an interval of 1 ms the clock itself has to deliver them
    // during these 30 ms. FFalling was 0 since the game over, so a 1 shows that play goes on.
    Spin(30);
    EXPECT_EQ(well.piece().FFalling, 1) << "a tick spawned a new piece";
}

// The playfield is destroyed while its clock runs at 1 ms, so a tick is due almost at once. There
// is no value to check: the test passes by getting through the wait.
TEST(Playfield, DestructionStopsTheClockFirst) {
    auto well = std::make_unique<Well>();
    well->game().SetInterval(1);
    well->game().SetRunning(true);
    well.reset();
    Spin(20); // a tick reaching a freed playfield would be caught by the sanitizers
    SUCCEED();
}

} // namespace
