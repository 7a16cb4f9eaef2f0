// A short session through every command, as a player would run it: the
// program under valgrind runs exactly this.

#include "tests/support/EventLoop.h"
#include "tests/support/Window.h"
#include "ui/UnitFormAbout.h"

#include "platform/Timer.h"

namespace {

using Session = WindowTest;

TEST_F(Session, StartPlayGridRestartAboutExit) {
    window->N2->Click(); // 开始
    for (int i = 0; i < 5; ++i)
        window->N11->Click(); // faster, down to 1 ms
    ASSERT_EQ(DispGroup->GetInterval(), 1u);
    const std::uint16_t keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_SPACE, VK_DOWN};
    for (int i = 0; i < 300; ++i) {
        key(keys[(i * 7) % 5]);
        Spin(1);
    }
    window->N14->Click(); // grid lines on
    Spin(20);
    window->N13->Click(); // 重新开始
    window->N21->Click(); // pause
    window->N10->Click(); // slower
    window->N21->Click(); // go on
    window->N12->Click(); // normal speed
    Spin(20);
    bool shown = false;
    TTimer closer;
    closer.SetInterval(100);
    closer.SetOnTimer([&](TObject*) {
        closer.SetEnabled(false);
        shown = FormAbout != nullptr && FormAbout->Visible();
        if (FormAbout)
            FormAbout->Close();
    });
    window->N9->Click(); // 关于, until the timer closes it
    EXPECT_TRUE(shown);
    EXPECT_EQ(FormAbout, nullptr);
    window->N7->Click(); // 退出
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_EQ(TDispGroup::Live(), 0);
    EXPECT_EQ(TDiamonds::Live(), 0);
    EXPECT_TRUE(messages.empty());
}

} // namespace
