#pragma once
// What the whole-program benchmarks read off a running program, the same way
// for the game and for the floor: when its main window was first painted and
// flushed, when a given widget was next painted whole, how many timer events
// the program handled, its CPU time and its peak memory.

#include <QObject>

#include <cstdint>
#include <functional>
#include <unordered_map>

class QWidget;

// Wall-clock nanoseconds (CLOCK_REALTIME), comparable with `date +%s%N`.
std::int64_t NowNs();

struct TUsage {
    double CpuMs = 0;         // on the CPU, all threads
    long PeakResidentKiB = 0; // VmHWM
};
TUsage Usage();

class TProbe : public QObject {
public:
    // Watches AWindow from the start; the first time it has been painted and
    // flushed, AFirstPaint runs with the time.
    TProbe(QWidget* AWindow, std::function<void(std::int64_t)> AFirstPaint);

    // The next time AWidget is painted over its whole area and flushed,
    // ADone runs with the time.
    void WhenPaintedWhole(QWidget* AWidget, std::function<void(std::int64_t)> ADone);
    // AAfter runs (from the queue) after every paint of AWidget.
    void AfterEachPaint(QWidget* AWidget, std::function<void()> AAfter);
    long TimerEvents() const { return FTimerEvents; }
    // The paints of the widget AfterEachPaint watches.
    long Paints() const { return FPaints; }
    // The timer events of the object that had the most: the game's clock.
    long BusiestTimerEvents() const;

protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override;

private:
    QWidget* FWindow;
    std::function<void(std::int64_t)> FFirstPaint;
    QWidget* FWholeWidget = nullptr;
    bool FWholePainted = false;
    std::function<void(std::int64_t)> FWholeDone;
    bool FPainted = false;
    bool FInside = false;
    QWidget* FWatched = nullptr;
    std::function<void()> FAfterPaint;
    long FTimerEvents = 0;
    long FPaints = 0;
    std::unordered_map<QObject*, long> FTimerEventsOf;
};

// The measurements both programs run, chosen by their one argument:
//   paint   print the time of the first paint, then quit
//   start   (game) Start once painted, print the time it took until the
//           whole scene was painted, then quit
//   ticks   run at 1 ms for 10 s, print ticks per second and CPU per tick,
//           ticks, fires (the periods that fell due), merged fires and
//           paints; the floor takes the ticks a game lasts as a second
//           argument
//   idle    10 s before Start, then 10 s paused: timer events, wake-ups, CPU
//   memory  play 60 s, print the peak resident size
struct TBenchHooks {
    std::function<void()> Start;        // begin the game (or the floor's ticks) at 500 ms
    std::function<void()> FastestSpeed; // 1 ms
    std::function<void()> Pause;
    // After each paint: start again if the game is over, and say so.
    std::function<bool()> KeepPlaying;
    std::function<void(int)> Key; // a game key, Qt key code
    QWidget* Scene = nullptr;     // the 256 x 336 image
};
int RunBench(int argc, char** argv, QWidget* AWindow, const TBenchHooks& AHooks);
