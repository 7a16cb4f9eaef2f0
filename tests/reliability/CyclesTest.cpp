// Starting again and again, and windows coming and going: one game at a
// time, none left behind, and memory that stays flat.

#include "tests/support/EventLoop.h"
#include "tests/support/Memory.h"
#include "tests/support/NeedsAPage.h"
#include "tests/support/Window.h"

namespace {

// In the browser, its windows are parts of a page.
KOBBLET_NEEDS_A_PAGE("Cycles*");

using Cycles = WindowTest;

TEST_F(Cycles, AThousandStartsKeepOneGameAndFlatMemory) {
    std::optional<std::size_t> warm;
    for (int start = 1; start <= 1000; ++start) {
        window->FindItem("Start").Click();
        key(start % 2 ? Key::Left : Key::Up);
        MainWindowAccess::Play(*window, [](Game& AGame) { AGame.Tick(); });
        ASSERT_EQ(Game::Live(), 1) << "start " << start;
        if (start == 100)
            warm = ResidentBytes();
    }
    const TResidentGrowth grown = ResidentGrowthSince(warm);
    close();
    EXPECT_EQ(Game::Live(), 0);
    if (!grown.Bytes)
        GTEST_SKIP() << "memory not measured: " << grown.NotMeasured;
    EXPECT_LT(*grown.Bytes, kMiB) << "resident memory grew by " << *grown.Bytes
                                  << " bytes in 900 starts";
    RecordProperty("grown_bytes", int(*grown.Bytes));
}

TEST_F(Cycles, AHundredWindowsComeAndGoLeavingNothing) {
    close();
    std::optional<std::size_t> warm;
    for (int round = 1; round <= 100; ++round) {
        open();
        window->FindItem("Start").Click();
        MainWindowAccess::Play(*window, [](Game& AGame) { AGame.SetInterval(1); });
        Spin(3);
        key(Key::Right);
        if (round % 2)
            window->FindItem("Exit").Click(); // 退出
        close();                              // or the window's own close
        Spin(0);                              // whatever the system deletes later
        ASSERT_EQ(Game::Live(), 0) << "window " << round;
        if (round == 20)
            warm = ResidentBytes();
    }
    const TResidentGrowth grown = ResidentGrowthSince(warm);
    open(); // for TearDown
    if (!grown.Bytes)
        GTEST_SKIP() << "memory not measured: " << grown.NotMeasured;
    EXPECT_LT(*grown.Bytes, kMiB) << "resident memory grew by " << *grown.Bytes
                                  << " bytes in 80 windows";
    RecordProperty("grown_bytes", int(*grown.Bytes));
}

} // namespace
