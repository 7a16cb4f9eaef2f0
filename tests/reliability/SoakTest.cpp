// A minute of play at 1 ms a tick under a seeded storm of keys (auto-repeat
// too) and commands, the about box opening and closing, the window closed
// without 退出 and opened again. Throughout, the event loop must go on
// answering (its longest silence is printed; two seconds of it is a hang,
// not a slow machine); after the first 10 s, memory must stay within 1 MiB.

#include "platform/qt/QtForms.h"
#include "tests/support/Memory.h"
#include "tests/support/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <random>

namespace {

int SoakSeconds() {
    const int seconds = qEnvironmentVariableIntValue("KOBBLET_SOAK_SECONDS");
    return seconds > 0 ? seconds : 60;
}

class Soak : public WindowTest {
protected:
    // One step of the storm: a key or two, now and then a command.
    void Storm() {
        const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Space,
                            Qt::Key_Down, Qt::Key_Down,  Qt::Key_Return, Qt::Key_A,
                            Qt::Key_F1,   Qt::Key_Escape};
        const int pick = int(random() % 1000);
        if (pick < 900) {
            const int code = random() % 10 ? keys[random() % 10] : int(random() % 0x01FFFFFF);
            send(code, random() % 4 == 0, QEvent::KeyPress);
            if (random() % 2)
                send(code, false, QEvent::KeyRelease);
        } else if (aboutShowing) {
            return; // the menu cannot be reached past the modal box
        } else if (pick < 985) {
            TMenuItem* commands[] = {
                &window->FindItem("Start"),       &window->FindItem("Restart"),
                &window->FindItem("Pause"),       &window->FindItem("Slower"),
                &window->FindItem("Faster"),      &window->FindItem("Faster"),
                &window->FindItem("NormalSpeed"), &window->FindItem("GridLines")};
            commands[random() % 8]->Click();
            ++counts.commands;
        } else if (pick < 990) {
            // The about box runs its own loop: open it from the queue, and
            // close it from a timer a moment later (unless Enter did).
            aboutShowing = true;
            QTimer::singleShot(0, NativeWindow(*window),
                               [this] { window->FindItem("About").Click(); });
            QTimer::singleShot(int(10 + random() % 300), [this] {
                if (window && window->OpenAboutBox())
                    window->OpenAboutBox()->Close();
                aboutShowing = false;
            });
            ++counts.abouts;
        } else if (pick < 991) {
            close(); // the window's own close, not 退出
            open();
            window->FindItem("Start").Click();
            ++counts.reopened;
        }
    }

    // Keys go where the keyboard would send them: to the about box while it
    // shows, else to the main window.
    void send(int ACode, bool AAutoRepeat, QEvent::Type AType) {
        QWidget* target = QApplication::activeModalWidget();
        QKeyEvent event(AType, ACode, Qt::NoModifier, QString(), AAutoRepeat);
        QApplication::sendEvent(target ? target : NativeWindow(*window), &event);
    }

    std::mt19937 random{20261216};
    bool aboutShowing = false;
    struct {
        int commands = 0, abouts = 0, reopened = 0;
    } counts;
};

TEST_F(Soak, AMinuteOfKeysAndCommandsAtOneMillisecond) {
    const int seconds = SoakSeconds();
    window->FindItem("Start").Click();
    for (int i = 0; i < 5; ++i)
        window->FindItem("Faster").Click();
    ASSERT_EQ(window->CurrentGame()->Interval(), 1u);

    QTimer storm;
    storm.setTimerType(Qt::PreciseTimer);
    storm.setInterval(1);
    QObject::connect(&storm, &QTimer::timeout, [this] {
        for (int n = 1 + int(random() % 3); n > 0; --n)
            Storm();
    });

    // The ping: a 20 ms timer whose longest gap says how long the loop was busy.
    QElapsedTimer clock;
    clock.start();
    qint64 lastPing = 0, longestGap = 0;
    QTimer ping;
    ping.setTimerType(Qt::PreciseTimer);
    ping.setInterval(20);
    QObject::connect(&ping, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastPing);
        lastPing = now;
    });

    std::optional<std::size_t> warm;
    QTimer::singleShot(10000, [&] { warm = ResidentBytes(); });
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    storm.start();
    ping.start();
    loop.exec();
    storm.stop();
    ping.stop();

    std::printf("the event loop's longest silence: %lld ms\n", static_cast<long long>(longestGap));
    EXPECT_LT(longestGap, 2000) << "the event loop did not answer for " << longestGap << " ms";
    const TResidentGrowth grown = ResidentGrowthSince(warm);
    if (seconds >= 20 && grown.Bytes) {
        EXPECT_LT(*grown.Bytes, kMiB)
            << "resident memory grew by " << *grown.Bytes << " bytes after 10 s";
        RecordProperty("grown_bytes", int(*grown.Bytes));
    } else if (seconds >= 20) {
        RecordProperty("memory_not_measured", grown.NotMeasured);
    }
    EXPECT_LE(Game::Live(), 1);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_GT(counts.commands, 100);
    EXPECT_GT(counts.abouts, 10);
    RecordProperty("longest_gap_ms", int(longestGap));
    RecordProperty("commands", counts.commands);
    RecordProperty("abouts", counts.abouts);
    RecordProperty("reopened", counts.reopened);
}

} // namespace
