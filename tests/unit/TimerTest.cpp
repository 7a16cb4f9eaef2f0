// The timer semantics the gravity clock relies on, read from the timer's
// remaining time and short event loops rather than the wall clock.

#include "platform/Timer.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

struct Clock {
    TTimer timer;
    int ticks = 0;
    Clock(std::uint32_t AInterval, bool AEnabled) {
        timer.SetEnabled(false);
        timer.SetInterval(AInterval);
        timer.SetOnTimer([this] { ++ticks; });
        timer.SetEnabled(AEnabled);
    }
};

TEST(Timer, EnablingAnEnabledTimerDoesNotRestartItsWait) {
    Clock clock(1000, true);
    ASSERT_TRUE(SpinUntil([&] { return clock.timer.RemainingTime() < 950; }));
    const int before = clock.timer.RemainingTime();
    ASSERT_EQ(clock.ticks, 0);
    clock.timer.SetEnabled(true);
    EXPECT_LE(clock.timer.RemainingTime(), before);
}

TEST(Timer, ANewIntervalRestartsTheWait) {
    Clock clock(1000, true);
    Spin(120);
    clock.timer.SetInterval(5000);
    EXPECT_GT(clock.timer.RemainingTime(), 4000);
    EXPECT_EQ(clock.timer.Interval(), 5000u);
}

TEST(Timer, DisablingStopsTicksAtOnce) {
    Clock clock(1, true);
    clock.timer.SetOnTimer([&] {
        ++clock.ticks;
        clock.timer.SetEnabled(false);
    });
    ASSERT_TRUE(SpinUntil([&] { return clock.ticks > 0; }));
    Spin(60);
    EXPECT_EQ(clock.ticks, 1);
    EXPECT_EQ(clock.timer.RemainingTime(), -1);
}

TEST(Timer, ATimerWithoutATickEventDoesNotRun) {
    TTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.RemainingTime(), -1);
}

TEST(Timer, ARefusedTimerThrowsAndStaysDisabled) {
    Clock clock(10, false);
    seam::RefuseTimers(true);
    try {
        clock.timer.SetEnabled(true);
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "Not enough timers available");
    }
    seam::RefuseTimers(false);
    EXPECT_FALSE(clock.timer.Enabled());
    clock.timer.SetEnabled(true);
    EXPECT_TRUE(clock.timer.Enabled());
}

TEST(Timer, AnIntervalBeyondTheSystemLimitIsHeldAtTheLimit) {
    Clock clock(0xFFFFFF00u, true);
    EXPECT_EQ(clock.timer.Interval(), 0xFFFFFF00u);
    EXPECT_TRUE(clock.timer.Enabled());
    EXPECT_GT(clock.timer.RemainingTime(), 1000 * 60 * 60);
}

} // namespace

namespace {

// The fastest speed the menu reaches: 1 ms, reached through longer ones.
TEST(Timer, AOneMillisecondTimerKeepsTicking) {
    Clock clock(500, true);
    for (std::uint32_t interval : {400u, 300u, 200u, 100u, 1u})
        clock.timer.SetInterval(interval);
    EXPECT_TRUE(SpinUntil([&] { return clock.ticks > 20; })) << "it stopped after " << clock.ticks;
    EXPECT_GE(clock.timer.RemainingTime(), 0);
}

// A tick the system posted for a timer that is gone, and that the event loop
// had not handled yet, must not reach a timer made after it, even one that
// takes over the same system slot.
TEST(Timer, ATickLeftOverFromAGoneTimerReachesNoLaterOne) {
    for (int round = 0; round < 5; ++round) {
        auto gone = std::make_unique<Clock>(1, true);
        // Ticks fall due and are posted, but no event is handled meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gone.reset();
        Clock later(1000, true);
        Spin(100);
        ASSERT_EQ(later.ticks, 0) << "round " << round;
    }
}

} // namespace
