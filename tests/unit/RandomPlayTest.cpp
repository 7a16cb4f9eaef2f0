// A long game of random keys, ticks and commands, with the game's invariants
// checked after every event.

#include "tests/support/Invariants.h"
#include "tests/support/NeedsAPage.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

// In the browser, the scene's texts are drawn by the browser's canvas.
KOBBLET_NEEDS_A_PAGE("RandomPlay*");

TEST(RandomPlay, TwoHundredThousandEventsKeepTheGameSound) {
    Scene well(20261216);
    Invariants invariants(well);
    std::mt19937 random(4242);
    auto chance = [&](int APercent) { return int(random() % 100) < APercent; };
    // The player's keys as the game takes them; none is Enter, which pauses.
    const std::optional<Move> keys[] = {Move::Left, Move::Right, Move::Turn,  Move::Turn,
                                        Move::Down, Move::Down,  std::nullopt};
    int ticks = 0, gameOvers = 0, restarts = 0;
    for (int event = 0; event < 200000; ++event) {
        Game& game = well.game();
        const int pick = int(random() % 1000);
        if (pick < 450) {
            well.tick();
            ++ticks;
            ASSERT_EQ(invariants.Broken("a tick"), "");
            // A tick that ends the game writes its text over the well.
            if (!game.Over()) {
                ASSERT_EQ(SolidCellNotReported(well), "");
                ASSERT_EQ(SolidCellNotShown(well), "");
            } else
                ++gameOvers;
        } else if (pick < 900) {
            // Now and then a value that is no move at all.
            const std::optional<Move> key = chance(95) ? keys[random() % 7] : Move(random() % 256);
            if (!key)
                game.TogglePause();
            else
                well.move(*key);
            ASSERT_EQ(invariants.Broken("a key"), "");
        } else if (pick < 903) {
            NearlyFillARow(well, std::uint32_t(random()));
            ASSERT_EQ(invariants.Broken("a row filled"), "");
        } else if (pick < 905) {
            well.restart();
            ++restarts;
            ASSERT_EQ(invariants.Broken("a restart"), "");
        } else if (pick < 950) {
            well.showGrid(chance(50));
            ASSERT_EQ(invariants.Broken("grid lines"), "");
        } else if (pick < 975) {
            game.SetInterval(1 + random() % 1000);
            ASSERT_EQ(invariants.Broken("a speed"), "");
        } else {
            game.SetRunning(chance(50));
            ASSERT_EQ(invariants.Broken("running"), "");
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
