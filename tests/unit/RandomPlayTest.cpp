// A long game of random keys, ticks and commands, with the game's invariants
// checked after every event.

#include "platform/Keys.h"
#include "tests/support/Well.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class Invariants {
public:
    explicit Invariants(Well& AWell) : FWell(AWell) {}

    void Check(const char* AEvent) {
        TDispGroup& game = FWell.game();
        for (int row = kWellTop - 1; row <= kWellBottom; ++row)
            for (int col = kWellLeft - 1; col <= kWellRight; ++col) {
                const std::int32_t cell = game.Cell(col, row);
                const bool wall = col == kWellLeft - 1 || col == kWellRight ||
                                  row == kWellTop - 1 || row == kWellBottom;
                if (wall)
                    ASSERT_EQ(cell, kSolid) << "wall " << col << "," << row << " after " << AEvent;
                else
                    ASSERT_TRUE(cell >= 0 && cell <= 2) << col << "," << row << " after " << AEvent;
            }
        const TDiamonds& piece = game.Piece();
        if (piece.FFalling > 0)
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 3; ++c) {
                    if (piece.FShape(r, c) == 0)
                        continue;
                    const int col = piece.FCol + c - 1, row = piece.FRow + r - 1;
                    ASSERT_TRUE(col >= kWellLeft && col < kWellRight && row >= kWellTop &&
                                row < kWellBottom)
                        << "live piece outside the well after " << AEvent;
                    ASSERT_EQ(game.Cell(col, row), kEmpty)
                        << "live piece on a solid cell after " << AEvent;
                }
        ASSERT_EQ(game.Score() % kPointsPerRow, 0);
        ASSERT_GE(game.Score(), FScore) << "the score fell after " << AEvent;
        FScore = game.Score();
    }

    // After a tick that did not end the game every solid interior cell shows
    // tile 1; its corners and centre prove it.
    void CheckSolidCellsShown() {
        const TCanvas& sheet = TileSheet().Canvas();
        for (int row = kWellTop; row < kWellBottom; ++row)
            for (int col = kWellLeft; col < kWellRight; ++col) {
                if (FWell.game().Cell(col, row) != kSolid)
                    continue;
                for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}, {8, 8}})
                    ASSERT_EQ(FWell.canvas().GetPixel(col * 16 + x, row * 16 + y),
                              sheet.GetPixel(16 + x, y))
                        << "solid cell " << col << "," << row << " not shown";
            }
    }

private:
    Well& FWell;
    std::int32_t FScore = 0;
};

// Random moves seldom fill a row; this lays a row with a single gap under the
// piece's path, so that clearing gets played too.
void NearlyFillARow(Well& AWell, std::mt19937& ARandom) {
    const TDiamonds& piece = AWell.game().Piece();
    const int row = kWellBottom - 1 - int(ARandom() % 6);
    const int gap = kWellLeft + int(ARandom() % (kWellRight - kWellLeft));
    for (int col = kWellLeft; col < kWellRight; ++col) {
        const int r = row - piece.FRow + 1, c = col - piece.FCol + 1;
        const bool underPiece = r >= 1 && r <= 3 && c >= 1 && c <= 3;
        if (col != gap && !underPiece && AWell.game().Cell(col, row) == kEmpty)
            TDispGroupAccess::SetCell(AWell.game(), col, row, kSolid);
    }
}

TEST(RandomPlay, TwoHundredThousandEventsKeepTheGameSound) {
    Well well(20261216);
    Invariants invariants(well);
    std::mt19937 random(4242);
    auto chance = [&](int APercent) { return int(random() % 100) < APercent; };
    const std::uint16_t keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_SPACE, VK_DOWN, VK_DOWN, VK_RETURN};
    int ticks = 0, gameOvers = 0, restarts = 0;
    for (int event = 0; event < 200000; ++event) {
        TDispGroup& game = well.game();
        const int pick = int(random() % 1000);
        if (pick < 450) {
            game.TimerTick(nullptr);
            ++ticks;
            invariants.Check("a tick");
            // A tick that ends the game writes its text over the well.
            if (game.Piece().FFalling > 0)
                invariants.CheckSolidCellsShown();
            else
                ++gameOvers;
        } else if (pick < 900) {
            game.HandleKey(chance(95) ? keys[random() % 7] : std::uint16_t(random()));
            invariants.Check("a key");
        } else if (pick < 903) {
            NearlyFillARow(well, random);
            invariants.Check("a row filled");
        } else if (pick < 905) {
            game.Restart();
            ++restarts;
            invariants.Check("a restart");
        } else if (pick < 950) {
            game.SetShowGrid(chance(50));
            invariants.Check("grid lines");
        } else if (pick < 975) {
            game.SetInterval(1 + random() % 1000);
            invariants.Check("a speed");
        } else {
            game.SetRunning(chance(50));
            invariants.Check("running");
        }
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(ticks, 80000);
    EXPECT_GT(restarts, 100);
    EXPECT_GT(well.game().Score(), 0);
    RecordProperty("game_overs", gameOvers);
}

} // namespace
