#pragma once
// The Win32 windows behind forms, for what only Win32 can say: the
// benchmarks' hooks on the game's window and its clock.

class TForm;

// The form's HWND.
void* NativeWindow(const TForm& AForm);
// The message each tick of the game's clock arrives as.
unsigned TimerTickMessage();
// The periods of the 1 ms clocks that ran out so far, and those of them
// merged into a tick still waiting to be handled: a busy thread gets one
// tick, not a queue of them. Only in the benchmarks' programs, which link
// the counted clock (platform_clock_counted).
struct TClockFigures {
    long Fired = 0;
    long Merged = 0;
};
TClockFigures ClockFigures();
