#pragma once
// What the Windows benchmarks measure inside a program, the game's or the
// floor's, without touching its code: a message hook on its GUI thread sees
// every paint and every tick. Figures go to stdout, one "name value" a line.

#include <functional>

struct TBenchHooks {
    std::function<void()> Start;        // 开始
    std::function<void()> FastestSpeed; // down to 1 ms a tick
    std::function<void()> Pause;        // 暂停/继续
    std::function<bool()> KeepPlaying;  // after each tick: restart a game that ended, say so
};

// Starts watching: called first thing in main, before any window exists.
void StartProbe(unsigned ATickMessage);

// Runs the message loop through the benchmark's phases, printing the
// figures: spawn to first paint, idle before Start, ticks and CPU per tick
// at 1 ms, idle while paused. AMainWindow is the window whose first paint
// counts; ATickMessage the message each tick arrives as.
int RunBench(void* AMainWindow, const TBenchHooks& AHooks);
