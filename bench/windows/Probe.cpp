#include "bench/windows/Probe.h"

#include "platform/win32/WinForms.h"

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

HWND gMain = nullptr;
UINT gTickMessage = 0;
long long gFirstPaint = 0; // 100 ns units, as the process's creation time
long gTicks = 0;
long gMessages = 0;
long gPaints = 0; // of the main window and its controls
// Runs after every tick while the game is being played; true when it
// started the game again.
std::function<bool()> gAfterTick;
long gRestarts = 0;

long long FileTimeNow() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return (long long)(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}

long long CpuNow() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto value = [](FILETIME AT) {
        return (long long)(AT.dwHighDateTime) << 32 | AT.dwLowDateTime;
    };
    return value(kernel) + value(user);
}

long long Created() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return (long long)(created.dwHighDateTime) << 32 | created.dwLowDateTime;
}

// Every message the thread takes from its queue: the ticks and the wake-ups.
LRESULT CALLBACK Taken(int ACode, WPARAM AWParam, LPARAM ALParam) {
    if (ACode == HC_ACTION && AWParam == PM_REMOVE) {
        const MSG& message = *reinterpret_cast<const MSG*>(ALParam);
        ++gMessages;
        if (message.message == gTickMessage)
            ++gTicks;
    }
    return CallNextHookEx(nullptr, ACode, AWParam, ALParam);
}

// A paint of the main window or of a control in it has been handled.
void Painted(HWND AWindow) {
    if (!gMain || (AWindow != gMain && !IsChild(gMain, AWindow)))
        return;
    ++gPaints;
    if (gFirstPaint != 0)
        return;
    GdiFlush();
    gFirstPaint = FileTimeNow();
}

// Every message a window procedure was sent and has handled: a paint that
// UpdateWindow asks for.
LRESULT CALLBACK Handled(int ACode, WPARAM AWParam, LPARAM ALParam) {
    if (ACode == HC_ACTION) {
        const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(ALParam);
        if (message.message == WM_PAINT)
            Painted(message.hwnd);
    }
    return CallNextHookEx(nullptr, ACode, AWParam, ALParam);
}

// Runs the loop for AMilliseconds.
void Loop(int AMilliseconds) {
    const ULONGLONG end = GetTickCount64() + ULONGLONG(AMilliseconds);
    MSG message;
    while (GetTickCount64() < end) {
        const DWORD left = DWORD(end - GetTickCount64());
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT) != WAIT_OBJECT_0)
            continue;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            // A paint from the queue; one that a window was sent, the hook sees.
            if (message.message == WM_PAINT)
                Painted(message.hwnd);
            if (message.message == gTickMessage && gAfterTick && gAfterTick())
                ++gRestarts;
        }
    }
}

} // namespace

namespace {
// The first captioned top-level window created is the main window.
LRESULT CALLBACK Created(int ACode, WPARAM AWParam, LPARAM ALParam) {
    if (ACode == HCBT_CREATEWND && !gMain) {
        const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(ALParam)->lpcs;
        if (!create.hwndParent && (create.style & WS_CAPTION) == WS_CAPTION)
            gMain = reinterpret_cast<HWND>(AWParam);
    }
    return CallNextHookEx(nullptr, ACode, AWParam, ALParam);
}
} // namespace

void StartProbe(unsigned ATickMessage) {
    gTickMessage = ATickMessage;
    const DWORD thread = GetCurrentThreadId();
    SetWindowsHookExW(WH_CBT, Created, nullptr, thread);
    SetWindowsHookExW(WH_GETMESSAGE, Taken, nullptr, thread);
    SetWindowsHookExW(WH_CALLWNDPROCRET, Handled, nullptr, thread);
}

int RunBench(void* AMainWindow, const TBenchHooks& AHooks) {
    if (gMain != static_cast<HWND>(AMainWindow))
        std::printf("warning: the probe took another window for the main one\n");
    while (gFirstPaint == 0)
        Loop(5);
    std::printf("first_paint_ms %.1f\n", double(gFirstPaint - Created()) / 1e4);
    Loop(1000); // settle

    long messages = gMessages;
    long long cpu = CpuNow();
    Loop(10000);
    std::printf("before_start_messages %ld\nbefore_start_cpu_ms %.3f\n", gMessages - messages,
                double(CpuNow() - cpu) / 1e4);

    AHooks.Start();
    AHooks.FastestSpeed();
    gAfterTick = AHooks.KeepPlaying;
    Loop(1000);
    const long ticks = gTicks, paints = gPaints, restarts = gRestarts;
    const TClockFigures clock = ClockFigures();
    messages = gMessages;
    cpu = CpuNow();
    Loop(5000);
    gAfterTick = nullptr;
    const long done = gTicks - ticks;
    const TClockFigures after = ClockFigures();
    std::printf("ticks_per_second %.0f\ncpu_per_tick_us %.1f\n", done / 5.0,
                done ? double(CpuNow() - cpu) / 10.0 / double(done) : 0.0);
    std::printf("ticks %ld\nfires %ld\nmerged_fires %ld\npaints %ld\nmessages_per_tick %.2f\n",
                done, after.Fired - clock.Fired, after.Merged - clock.Merged, gPaints - paints,
                done ? double(gMessages - messages) / double(done) : 0.0);
    std::printf("restarts %ld\n", gRestarts - restarts);

    AHooks.Pause();
    Loop(1000);
    messages = gMessages;
    cpu = CpuNow();
    Loop(10000);
    std::printf("paused_messages %ld\npaused_cpu_ms %.3f\n", gMessages - messages,
                double(CpuNow() - cpu) / 1e4);
    std::fflush(stdout);
    return 0;
}
