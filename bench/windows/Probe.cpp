#include "bench/windows/Probe.h"

#include <windows.h>

#include <cstdio>

namespace {

HWND gMain = nullptr;
UINT gTickMessage = 0;
long long gFirstPaint = 0; // 100 ns units, as the process's creation time
long gTicks = 0;
long gMessages = 0;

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

// Every message a window procedure has handled: the first paint.
LRESULT CALLBACK Handled(int ACode, WPARAM AWParam, LPARAM ALParam) {
    if (ACode == HC_ACTION) {
        const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(ALParam);
        if (message.message == WM_PAINT && gFirstPaint == 0 &&
            (message.hwnd == gMain || IsChild(gMain, message.hwnd))) {
            GdiFlush();
            gFirstPaint = FileTimeNow();
        }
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
        }
    }
}

} // namespace

int RunBench(void* AMainWindow, unsigned ATickMessage, const TBenchHooks& AHooks) {
    gMain = static_cast<HWND>(AMainWindow);
    gTickMessage = ATickMessage;
    SetWindowsHookExW(WH_GETMESSAGE, Taken, nullptr, GetCurrentThreadId());
    SetWindowsHookExW(WH_CALLWNDPROCRET, Handled, nullptr, GetCurrentThreadId());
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
    Loop(1000);
    const long ticks = gTicks;
    cpu = CpuNow();
    for (int second = 0; second < 5; ++second) {
        Loop(1000);
        AHooks.KeepPlaying();
    }
    const long done = gTicks - ticks;
    std::printf("ticks_per_second %.0f\ncpu_per_tick_us %.1f\n", done / 5.0,
                done ? double(CpuNow() - cpu) / 10.0 / double(done) : 0.0);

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
