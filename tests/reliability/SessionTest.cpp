// A short session through every command, as a player would run it: the
// program under valgrind runs exactly this.

#include "tests/support/EventLoop.h"
#include "tests/support/Window.h"

#include "platform/Timer.h"
#include "tests/support/NeedsAPage.h"

namespace {

// In the browser, its windows are parts of a page.
KOBBLET_NEEDS_A_PAGE("Session*");

using Session = WindowTest;

TEST_F(Session, StartPlayGridRestartAboutExit) {
    window->FindItem("Start").Click(); // 开始
    for (int i = 0; i < 5; ++i)
        window->FindItem("Faster").Click(); // faster, down to 1 ms
    ASSERT_EQ(window->CurrentGame()->Interval(), 1u);
    const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Space, Key::Down};
    for (int i = 0; i < 300; ++i) {
        key(keys[(i * 7) % 5]);
        Spin(1);
    }
    window->FindItem("GridLines").Click(); // grid lines on
    Spin(20);
    window->FindItem("Restart").Click();     // 重新开始
    window->FindItem("Pause").Click();       // pause
    window->FindItem("Slower").Click();      // slower
    window->FindItem("Pause").Click();       // go on
    window->FindItem("NormalSpeed").Click(); // normal speed
    Spin(20);
    bool shown = false;
    TTimer closer;
    closer.SetInterval(100);
    closer.SetOnTimer([&] {
        closer.SetEnabled(false);
        AboutBox* box = window->OpenAboutBox();
        shown = box != nullptr && box->Visible();
        if (box)
            box->Close();
    });
    window->FindItem("About").Click(); // 关于, until the timer closes it
    EXPECT_TRUE(AboutBoxGone(*window));
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->OpenAboutBox(), nullptr);
    window->FindItem("Exit").Click(); // 退出
    EXPECT_EQ(window->CurrentGame(), nullptr);
    EXPECT_EQ(Game::Live(), 0);
    EXPECT_TRUE(messages.empty());
}

} // namespace
