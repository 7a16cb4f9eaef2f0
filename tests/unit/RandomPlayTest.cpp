// A long game of random keys, ticks and commands, with the game's invariants
// checked after every event.

#include "platform/Keys.h"
#include "tests/support/Invariants.h"

#include <gtest/gtest.h>

#include <random>

namespace {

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
            ASSERT_EQ(invariants.Broken("a tick"), "");
            // A tick that ends the game writes its text over the well.
            if (game.Piece().FFalling > 0)
                ASSERT_EQ(invariants.SolidCellNotShown(), "");
            else
                ++gameOvers;
        } else if (pick < 900) {
            game.HandleKey(chance(95) ? keys[random() % 7] : std::uint16_t(random()));
            ASSERT_EQ(invariants.Broken("a key"), "");
        } else if (pick < 903) {
            NearlyFillARow(well, std::uint32_t(random()));
            ASSERT_EQ(invariants.Broken("a row filled"), "");
        } else if (pick < 905) {
            game.Restart();
            ++restarts;
            ASSERT_EQ(invariants.Broken("a restart"), "");
        } else if (pick < 950) {
            game.SetShowGrid(chance(50));
            ASSERT_EQ(invariants.Broken("grid lines"), "");
        } else if (pick < 975) {
            game.SetInterval(1 + random() % 1000);
            ASSERT_EQ(invariants.Broken("a speed"), "");
        } else {
            game.SetRunning(chance(50));
            ASSERT_EQ(invariants.Broken("running"), "");
        }
        // What the playfield believes its canvas shows, now and then: every
        // cell compared costs as much as a hundred events.
        if (event % 97 == 0) {
            ASSERT_EQ(invariants.BeliefNotShown("an event"), "") << "event " << event;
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
