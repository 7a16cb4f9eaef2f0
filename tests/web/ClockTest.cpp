// The page's clock: every tick that fell due by a frame runs in that frame,
// and ticks long overdue are dropped, as after a hidden tab came back.

#include "platform/SystemTimer.h"
#include "platform/web/WebTimer.h"

#include <gtest/gtest.h>

namespace {

// The page's time, moved by the tests alone, so that a loaded machine cannot
// make a frame come late.
double gNow = 1000;
class PageClock : public ::testing::Test {
protected:
    void SetUp() override {
        UsePageClock([] { return gNow; });
    }
    void TearDown() override { UsePageClock(nullptr); }
};

struct Clock {
    int ticks = 0;
    std::unique_ptr<TSystemTimer> timer = NewSystemTimer([this] { ++ticks; });
};

// A frame at time ANow of the page's clock.
void FrameAt(double ANow) {
    gNow = ANow;
    RunDueTicks(ANow);
}

TEST_F(PageClock, AFrameRunsEveryTickThatFellDueSinceTheLast) {
    Clock clock;
    const double start = PageNow();
    clock.timer->Start(1);
    FrameAt(start + 16.5);
    EXPECT_EQ(clock.ticks, 16) << "a 1 ms clock in a 60 Hz frame";
    FrameAt(start + 33);
    EXPECT_EQ(clock.ticks, 33) << "and as many in the next frame";
}

TEST_F(PageClock, NoTickFallsDueBeforeItsPeriod) {
    Clock clock;
    const double start = PageNow();
    clock.timer->Start(500);
    FrameAt(start + 400);
    EXPECT_EQ(clock.ticks, 0);
    EXPECT_GT(clock.timer->RemainingTime(), 0);
    FrameAt(start + 600);
    EXPECT_EQ(clock.ticks, 1);
}

TEST_F(PageClock, TicksLongOverdueAreDroppedAndTheClockWaitsAWholePeriod) {
    Clock clock;
    const double start = PageNow();
    clock.timer->Start(100);
    const double back = start + 60 * 1000; // a minute hidden
    FrameAt(back);
    EXPECT_EQ(clock.ticks, 1) << "one tick, not a burst of 600";
    FrameAt(back + 50);
    EXPECT_EQ(clock.ticks, 1) << "the next tick is a whole period after the return";
    FrameAt(back + 101);
    EXPECT_EQ(clock.ticks, 2);
}

TEST_F(PageClock, AStoppedClockTicksNoMore) {
    Clock clock;
    const double start = PageNow();
    clock.timer->Start(1);
    clock.timer->Stop();
    FrameAt(start + 100);
    EXPECT_EQ(clock.ticks, 0);
    EXPECT_EQ(clock.timer->RemainingTime(), -1);
}

TEST_F(PageClock, ATickThatStopsAnotherClockStopsItsTicksAtOnce) {
    Clock other;
    int ticks = 0;
    auto first = NewSystemTimer([&] {
        ++ticks;
        other.timer->Stop();
    });
    const double start = PageNow();
    first->Start(1);
    other.timer->Start(2);
    FrameAt(start + 50);
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(other.ticks, 0) << "stopped by the earlier tick before it fell due";
}

} // namespace
