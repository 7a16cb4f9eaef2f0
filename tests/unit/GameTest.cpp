// The game's life: a new game, spawning, game over, restart, speed and
// pausing.

#include "tests/support/NeedsAPage.h"
#include "tests/support/Well.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

// In the browser, a restarted game draws its texts with the browser's canvas.
KOBBLET_NEEDS_A_PAGE("Game/RestartTest*");

// Row 0 lies above the well and counts as empty right across, side columns included; the walls
// begin at row 1.
TEST(Game, ANewGameIsAnEmptyWalledWellWithAPieceAtTheTop) {
    Well well;
    const Game& game = well.game();
    for (int row = 0; row <= 20; ++row)
        for (int col = 0; col <= 15; ++col) {
            const bool wall = row >= 1 && (row == 1 || row == 20 || col == 0 || col == 15);
            EXPECT_EQ(game.Cell(col, row), wall ? kSolid : kEmpty) << col << "," << row;
        }
    EXPECT_EQ(game.Score(), 0);
    EXPECT_FALSE(game.Running());
    EXPECT_FALSE(game.Over());
    EXPECT_EQ(game.Interval(), 500u);
    EXPECT_FALSE(game.ShowGrid());
    EXPECT_TRUE(game.Changes().empty()) << "nothing is shown before Start";
    const Piece& piece = game.CurrentPiece();
    EXPECT_GE(piece.Kind, 1);
    EXPECT_LE(piece.Kind, 7);
    // With the default sheet a piece's tile is from 4 to 14.
    EXPECT_GE(piece.Tile, 4);
    EXPECT_LE(piece.Tile, 14);
    EXPECT_EQ(piece.Col, 7);
    EXPECT_EQ(piece.Row, 2);
    EXPECT_TRUE(piece.Falling);
}

// Kinds and tiles are drawn anew at each restart. With draws that are roughly even, 2000 of them
// make it practically certain that each of the 7 kinds and 11 tiles turns up, so the sets can be
// compared exactly.
TEST(Game, PiecesSpawnAtTheTopMiddleWithEveryKindAndTile) {
    Well well;
    std::set<int> kinds, tiles;
    for (int i = 0; i < 2000; ++i) {
        well.restart();
        kinds.insert(well.piece().Kind);
        tiles.insert(well.piece().Tile);
        ASSERT_EQ(well.piece().Col, 7);
        ASSERT_EQ(well.piece().Row, 2);
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(tiles, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// The upper limit follows the number of tiles: with 24 they are numbered 0 to 23 and the last is
// left out, so 22 is the highest. The set is sorted, so its two ends are the smallest and largest
// tile seen.
TEST(Game, PieceTilesFollowTheSheetsSize) {
    Well well(1, 24); // a sheet of six rows of tiles
    std::set<int> tiles;
    for (int i = 0; i < 2000; ++i) {
        well.restart();
        tiles.insert(well.piece().Tile);
    }
    EXPECT_EQ(*tiles.begin(), 4);
    EXPECT_EQ(*tiles.rbegin(), 22) << "all but the last tile";
}

struct SpawnCase {
    const char* name;
    int col, row, value; // one grid cell inside the spawn box of an upright bar
    // Whether the game must end.
    bool over;
};
void PrintTo(const SpawnCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}

class SpawnTest : public ::testing::TestWithParam<SpawnCase> {};

// Runs the check by itself, without a tick, so nothing else can move the piece or change the well.
// On a collision the piece stops falling and its tile becomes 1, the clock stops, and the score of
// 45 and the planted cell stay as they were.
TEST_P(SpawnTest, TheGameEndsOnlyWhenTheBoxCollides) {
    const SpawnCase& c = GetParam();
    Well well;
    GameAccess::SetCell(well.game(), c.col, c.row, c.value);
    well.game().SetRunning(true);
    GameAccess::Score(well.game()) = 45;
    well.place(1, 7, 2, 9); // the bar fills column 8, rows 2 to 4
    well.checkGameOver();

    EXPECT_EQ(well.piece().Falling, !c.over);
    EXPECT_EQ(well.piece().Tile, c.over ? 1 : 9);
    EXPECT_EQ(well.game().Running(), !c.over);
    EXPECT_EQ(well.game().Over(), c.over);
    EXPECT_EQ(well.game().Cell(c.col, c.row), c.value) << "the well is left alone";
    EXPECT_EQ(well.game().Score(), 45);
    if (c.over)
        EXPECT_EQ(well.game().Changes().size(), 1u) << "only the game-over text is shown";
    else
        EXPECT_TRUE(well.game().Changes().empty());
}

// The bar's box covers columns 7 to 9 and rows 2 to 4, with column 8 filled. A solid cell collides
// only under a filled part, so (8, 4) ends the game and (9, 3) does not. A removed cell collides
// even under an empty part, as at (7, 2). Column 6 is outside the box.
INSTANTIATE_TEST_SUITE_P(Game, SpawnTest,
                         ::testing::Values(SpawnCase{"filled_on_solid", 8, 4, kSolid, true},
                                           SpawnCase{"empty_on_removed", 7, 2, kRemoved, true},
                                           SpawnCase{"empty_on_solid", 9, 3, kSolid, false},
                                           SpawnCase{"free_box", 6, 2, kSolid, false}),
                         [](const auto& info) { return info.param.name; });

enum class State { Running, Paused, Over };
// The suite below builds its test names from this text, so each state needs its own word, made of
// letters, digits or underscores.
void PrintTo(State AState, std::ostream* AOut) {
    *AOut << (AState == State::Running ? "running" : AState == State::Paused ? "paused" : "over");
}

class RestartTest : public ::testing::TestWithParam<State> {};

// Interval, grid lines and score are set to values a new game does not have, so a restart that
// reset them would be noticed.
TEST_P(RestartTest, KeepsScoreSpeedAndGridLinesAndRunsAFreshWell) {
    Scene well;
    Game& game = well.game();
    game.SetInterval(300);
    well.showGrid(true);
    GameAccess::Score(game) = 30;
    well.fill({"#######.######", "#.############"});
    game.SetRunning(GetParam() == State::Running);
    // Reaches the game over by the real check: the bar's column 8 meets the solid cell at (8, 3).
    if (GetParam() == State::Over) {
        game.SetRunning(true);
        GameAccess::SetCell(game, 8, 3, kSolid);
        well.place(1, 7, 2);
        well.checkGameOver();
        ASSERT_TRUE(game.Over());
    }
    // Puts the old well on the scene, so that the blank interior expected later is the restart's
    // doing.
    well.redraw();

    well.restart();

    EXPECT_EQ(game.Score(), 30);
    EXPECT_EQ(game.Interval(), 300u);
    EXPECT_TRUE(game.ShowGrid());
    EXPECT_TRUE(game.Running());
    EXPECT_FALSE(game.Over());
    EXPECT_TRUE(well.piece().Falling);
    for (const std::string& row : well.rows(kWellTop))
        ASSERT_EQ(row, "..............");
    // Blank means every interior cell, even with grid lines on and a new piece waiting: right
    // after a restart neither has been drawn yet.
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            ASSERT_EQ(well.tileAt(col, row), -1) << "interior blanked at " << col << "," << row;
    EXPECT_EQ(well.tileAt(0, 5), kWallTile) << "walls stay";
}

INSTANTIATE_TEST_SUITE_P(Game, RestartTest,
                         ::testing::Values(State::Running, State::Paused, State::Over),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST(Game, PauseTogglesTheClockInEveryStateAndResumesAfterGameOver) {
    Well well;
    EXPECT_FALSE(well.game().Running());
    well.game().TogglePause();
    EXPECT_TRUE(well.game().Running());
    well.game().TogglePause();
    EXPECT_FALSE(well.game().Running());

    well.game().SetRunning(true);
    GameAccess::SetCell(well.game(), 8, 3, kSolid);
    well.place(1, 7, 2);
    well.checkGameOver();
    ASSERT_FALSE(well.game().Running());
    // Toggling acts on the clock alone. Over stays set, and the two flags can be true together.
    well.game().TogglePause();
    EXPECT_TRUE(well.game().Running()) << "the clock runs again after a game over";
    EXPECT_TRUE(well.game().Over()) << "until a tick spawns a piece that fits";
}

struct SpeedCase {
    const char* name;
    std::uint32_t from;
    // A pointer to a member function, so one test body can run all three speed commands.
    void (Game::*command)();
    std::uint32_t to;
};
void PrintTo(const SpeedCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}
class SpeedTest : public ::testing::TestWithParam<SpeedCase> {};

// Steps are 100 wide and stop at the ends of the range. Faster from 100 gives 1, not 0, while 150
// still gives 50. Slower from 50 below the largest value gives the largest, where a plain unsigned
// addition would wrap round to a tiny interval.
TEST_P(SpeedTest, StepsWithinTheClocksRange) {
    const SpeedCase& c = GetParam();
    Well well;
    well.game().SetInterval(c.from);
    (well.game().*c.command)();
    EXPECT_EQ(well.game().Interval(), c.to);
    EXPECT_TRUE(well.game().Changes().empty()) << "the picture stays";
}

constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
INSTANTIATE_TEST_SUITE_P(
    Game, SpeedTest,
    ::testing::Values(SpeedCase{"slower", 500, &Game::Slower, 600},
                      SpeedCase{"slower_at_max", kLargest, &Game::Slower, kLargest},
                      SpeedCase{"slower_near_max", kLargest - 50, &Game::Slower, kLargest},
                      SpeedCase{"faster", 500, &Game::Faster, 400},
                      SpeedCase{"faster_from_100", 100, &Game::Faster, 1},
                      SpeedCase{"faster_from_150", 150, &Game::Faster, 50},
                      SpeedCase{"faster_at_1", 1, &Game::Faster, 1},
                      SpeedCase{"normal", 1, &Game::NormalSpeed, 500}),
    [](const auto& info) { return info.param.name; });

} // namespace
