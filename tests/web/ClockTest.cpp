// The page's clock: every tick that fell due by a frame runs in that frame,
// and ticks long overdue are dropped, as after a hidden tab came back.

#include "platform/SystemTimer.h"
#include "platform/web/WebTimer.h"

#include <gtest/gtest.h>

namespace {

struct Clock {
    int ticks = 0;
    std::unique_ptr<TSystemTimer> timer = NewSystemTimer([this] { ++ticks; });
};

TEST(PageClock, AFrameRunsEveryTickThatFellDueSinceTheLast) {
    Clock clock;
    const double start = PageNow();
    clock.timer->Start(1);
    RunDueTicks(start + 16.5);
    EXPECT_GE(clock.ticks, 15) << "a 1 ms clock in a 60 Hz frame";
    EXPECT_LE(clock.ticks, 17);
    const int first = clock.ticks;
    RunDueTicks(start + 33);
    EXPECT_GE(clock.ticks - first, 15) << "and as many in the next frame";
}

TEST(PageClock, NoTickFallsDueBeforeItsPeriod) {
    Clock clock;
    const double start = PageNow();
    clock.timer->Start(500);
    RunDueTicks(start + 400);
    EXPECT_EQ(clock.ticks, 0);
    EXPECT_GT(clock.timer->RemainingTime(), 0);
    RunDueTicks(start + 600);
    EXPECT_EQ(clock.ticks, 1);
}

TEST(PageClock, TicksLongOverdueAreDroppedAndTheClockWaitsAWholePeriod) {
    Clock clock;
    const double start = PageNow();
    clock.timer->Start(100);
    const double back = start + 60 * 1000; // a minute hidden
    RunDueTicks(back);
    EXPECT_EQ(clock.ticks, 1) << "one tick, not a burst of 600";
    RunDueTicks(back + 50);
    EXPECT_EQ(clock.ticks, 1) << "the next tick is a whole period after the return";
    RunDueTicks(back + 101);
    EXPECT_EQ(clock.ticks, 2);
}

TEST(PageClock, AStoppedClockTicksNoMore) {
    Clock clock;
    const double start = PageNow();
    clock.timer->Start(1);
    clock.timer->Stop();
    RunDueTicks(start + 100);
    EXPECT_EQ(clock.ticks, 0);
    EXPECT_EQ(clock.timer->RemainingTime(), -1);
}

TEST(PageClock, ATickThatStopsAnotherClockStopsItsTicksAtOnce) {
    Clock other;
    int ticks = 0;
    auto first = NewSystemTimer([&] {
        ++ticks;
        other.timer->Stop();
    });
    const double start = PageNow();
    first->Start(1);
    other.timer->Start(2);
    RunDueTicks(start + 50);
    EXPECT_GE(ticks, 45);
    EXPECT_EQ(other.ticks, 0) << "stopped by the earlier tick before it fell due";
}

} // namespace
