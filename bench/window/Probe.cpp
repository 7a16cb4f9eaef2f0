#include "bench/window/Probe.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <QWindow>
#include <algorithm>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

TUsage Usage() {
    TUsage usage;
    // Time on the CPU to the nanosecond, every thread of the process, from
    // the scheduler (rusage is sampled at the kernel's tick on many systems).
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream schedstat(("/proc/self/task/" + task + "/schedstat").toStdString());
        long long onCpuNs = 0;
        if (schedstat >> onCpuNs)
            usage.CpuMs += onCpuNs / 1e6;
    }
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            usage.PeakResidentKiB = std::stol(line.substr(6));
    return usage;
}

TProbe::TProbe(QWidget* AWindow, std::function<void(std::int64_t)> AFirstPaint)
    : FWindow(AWindow), FFirstPaint(std::move(AFirstPaint)) {
    qApp->installEventFilter(this);
}

void TProbe::WhenPaintedWhole(QWidget* AWidget, std::function<void(std::int64_t)> ADone) {
    FWholeWidget = AWidget;
    FWholePainted = false;
    FWholeDone = std::move(ADone);
}

bool TProbe::eventFilter(QObject* AObject, QEvent* AEvent) {
    switch (AEvent->type()) {
    case QEvent::Timer:
        ++FTimerEvents;
        ++FTimerEventsOf[AObject];
        break;
    case QEvent::Paint:
        if (AObject == FWatched)
            ++FPaints;
        if (AObject == FWatched && FAfterPaint)
            QTimer::singleShot(0, this, FAfterPaint);
        if (AObject == FWholeWidget &&
            static_cast<QPaintEvent*>(AEvent)->region().contains(FWholeWidget->rect()))
            FWholePainted = true;
        break;
    case QEvent::UpdateRequest:
        // The window paints and flushes its backing store in this event
        // (sent to the widget or to its native window): it is on screen once
        // the event has been handled.
        if (!FInside && (AObject == FWindow || AObject == FWindow->windowHandle())) {
            FInside = true;
            QCoreApplication::sendEvent(AObject, AEvent);
            FInside = false;
            const std::int64_t now = NowNs();
            // What follows runs once this event is done with.
            if (!FPainted) {
                FPainted = true;
                if (FFirstPaint)
                    QTimer::singleShot(0, this, [this, now] { FFirstPaint(now); });
            }
            if (FWholePainted && FWholeDone) {
                QTimer::singleShot(0, this, [done = std::move(FWholeDone), now] { done(now); });
                FWholeDone = nullptr;
            }
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void TProbe::AfterEachPaint(QWidget* AWidget, std::function<void()> AAfter) {
    FWatched = AWidget;
    FAfterPaint = std::move(AAfter);
}

long TProbe::BusiestTimerEvents() const {
    long most = 0;
    for (const auto& [object, events] : FTimerEventsOf)
        most = std::max(most, events);
    return most;
}

namespace {

void Print(const char* AFormat, double AValue) {
    std::printf(AFormat, AValue);
    std::fflush(stdout);
}

} // namespace

int RunBench(int argc, char** argv, QWidget* AWindow, const TBenchHooks& AHooks) {
    const std::string mode = argc > 1 ? argv[1] : "paint";
    TProbe* probe = nullptr;
    auto quitSoon = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };

    if (mode == "paint") {
        probe = new TProbe(AWindow, [&](std::int64_t AAt) {
            std::printf("first_paint_ns %lld\n", static_cast<long long>(AAt));
            std::fflush(stdout);
            quitSoon();
        });
    } else if (mode == "start") {
        probe = new TProbe(AWindow, [&](std::int64_t) {
            // Let the first paint settle, then Start.
            QTimer::singleShot(300, [&] {
                const std::int64_t start = NowNs();
                probe->WhenPaintedWhole(AHooks.Scene, [start, quitSoon](std::int64_t AAt) {
                    Print("start_to_scene_ms %.3f\n", (AAt - start) / 1e6);
                    quitSoon();
                });
                AHooks.Start();
            });
        });
    } else if (mode == "ticks") {
        probe = new TProbe(AWindow, [&](std::int64_t) {
            AHooks.Start();
            AHooks.FastestSpeed();
            // At 1 ms a game without keys is over in a fraction of a second
            // (its last paint shows it): it is started again at once.
            auto restarts = std::make_shared<long>(0);
            probe->AfterEachPaint(AHooks.Scene, [&, restarts] {
                if (AHooks.KeepPlaying())
                    ++*restarts;
            });
            QTimer::singleShot(1000, [&, restarts] { // warmed up
                const long ticks = probe->BusiestTimerEvents(), paints = probe->Paints();
                const long restarted = *restarts;
                const TUsage before = Usage();
                const std::int64_t started = NowNs();
                QTimer::singleShot(10000, [&, ticks, paints, before, started, restarts, restarted] {
                    const TUsage after = Usage();
                    const long done = probe->BusiestTimerEvents() - ticks;
                    // A 1 ms clock falls due once a millisecond; what was due
                    // and not delivered, the toolkit merged into a later tick.
                    const double due = double(NowNs() - started) / 1e6;
                    Print("ticks_per_s %.1f\n", done / 10.0);
                    Print("cpu_us_per_tick %.2f\n", (after.CpuMs - before.CpuMs) * 1000.0 / done);
                    Print("ticks %.0f\n", double(done));
                    Print("fires %.0f\n", due);
                    Print("merged_fires %.0f\n", due - double(done));
                    Print("paints %.0f\n", double(probe->Paints() - paints));
                    Print("restarts %.0f\n", double(*restarts - restarted));
                    quitSoon();
                });
            });
        });
    } else if (mode == "idle") {
        // Two idle spells of 11 s, before Start and paused, with no timer of
        // ours inside them: the runner reads the CPU time and wake-ups from
        // outside, from 1.5 s to 11.5 s and from 13.5 s to 23.5 s after the
        // first paint, so that measuring wakes nothing.
        probe = new TProbe(AWindow, [&](std::int64_t AAt) {
            std::printf("idle_t0_ns %lld\n", static_cast<long long>(AAt));
            std::fflush(stdout);
            auto events = std::make_shared<long>(0);
            QTimer::singleShot(1000, [&, events] { *events = probe->TimerEvents() + 1; });
            QTimer::singleShot(12000, [&, events] {
                Print("before_start_timer_events %.0f\n", double(probe->TimerEvents() - *events));
                AHooks.Start();
                AHooks.Pause();
            });
            QTimer::singleShot(13000, [&, events] { *events = probe->TimerEvents() + 1; });
            QTimer::singleShot(24000, [&, events] {
                Print("paused_timer_events %.0f\n", double(probe->TimerEvents() - *events));
                quitSoon();
            });
        });
    } else if (mode == "memory") {
        probe = new TProbe(AWindow, [&](std::int64_t) {
            AHooks.Start();
            probe->AfterEachPaint(AHooks.Scene, [&] { AHooks.KeepPlaying(); });
            auto* keys = new QTimer(qApp);
            QObject::connect(keys, &QTimer::timeout, [&, random = std::mt19937(1)]() mutable {
                const int codes[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
                AHooks.Key(codes[random() % 4]);
            });
            keys->start(50);
            QTimer::singleShot(60000, [] {
                Print("peak_rss_kib %.0f\n", double(Usage().PeakResidentKiB));
                QCoreApplication::quit();
            });
        });
    } else {
        std::fprintf(stderr, "unknown mode %s (paint, start, ticks, idle, memory)\n", mode.c_str());
        return 2;
    }
    const int result = QApplication::exec();
    delete probe;
    return result;
}
