// A short session through every command, as a player would run it: the
// program under valgrind runs exactly this.

#include "tests/support/EventLoop.h"
#include "tests/support/Window.h"
#include "ui/UnitFormAbout.h"

#include <QTimer>

namespace {

using Session = WindowTest;

TEST_F(Session, StartPlayGridRestartAboutExit) {
    window->N2->trigger(); // 开始
    for (int i = 0; i < 5; ++i)
        window->N11->trigger(); // faster, down to 1 ms
    ASSERT_EQ(DispGroup->GetInterval(), 1u);
    const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Space, Qt::Key_Down};
    for (int i = 0; i < 300; ++i) {
        key(keys[(i * 7) % 5], i % 3 == 0);
        Spin(1);
    }
    window->N14->trigger(); // grid lines on
    Spin(20);
    window->N13->trigger(); // 重新开始
    window->N21->trigger(); // pause
    window->N10->trigger(); // slower
    window->N21->trigger(); // go on
    window->N12->trigger(); // normal speed
    Spin(20);
    bool shown = false;
    QTimer::singleShot(100, [&] {
        shown = FormAbout != nullptr && FormAbout->isVisible();
        if (FormAbout)
            FormAbout->close();
    });
    window->N9->trigger(); // 关于, until the timer closes it
    EXPECT_TRUE(shown);
    EXPECT_EQ(FormAbout, nullptr);
    window->N7->trigger(); // 退出
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_EQ(TDispGroup::Live(), 0);
    EXPECT_EQ(TDiamonds::Live(), 0);
    EXPECT_TRUE(messages.empty());
}

} // namespace
