// The system clock on Windows: a multimedia timer, which keeps 1 ms where a
// window timer cannot go below about 10 ms, posts each tick to a hidden
// window of the GUI thread, so every tick is handled there. Waits beyond a
// second use a window timer, which reaches about 24.8 days.

#include "platform/SystemTimer.h"
#include "platform/Types.h"
#include "platform/win32/WinForms.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace {

constexpr UINT kTickMessage = WM_APP + 1;
constexpr std::uint32_t kLongestFineWait = 1000;
constexpr std::uint32_t kLongestWait = 0x7FFFFFFF;

// The multimedia timer's thread may only touch these: a slot per timer,
// whose flag says a tick is posted and not yet handled, so that a busy
// thread gets one tick, not a queue of them.
constexpr std::size_t kSlots = 64;
std::array<std::atomic<bool>, kSlots> gPending{};
std::array<class TWinTimer*, kSlots> gOwners{}; // the GUI thread's
// Every start of every timer gets a number of its own, and each tick carries
// the number of the start that posted it: a tick left in the queue by a
// timer that stopped, started again or was destroyed, whose slot another
// timer may have taken since, matches no running timer.
std::uint32_t gLastStart = 0; // the GUI thread's
// What the clocks did: every period that ran out, and those of them merged
// into a tick still waiting to be handled. Counted only in the benchmarks'
// copy of this file (platform_clock_counted); the program counts nothing.
struct TClockCount {
#ifdef KOBBLET_CLOCK_FIGURES
    std::atomic<long> Fired{0}, Merged{0};
    void Fire() {
        ++Fired;
    }
    void Merge() {
        ++Merged;
    }
#else
    void Fire() {}
    void Merge() {}
#endif
} gCount;

// A window timer's id holds its slot and its start.
UINT_PTR WindowTimerId(std::size_t ASlot, std::uint32_t AStart) {
    return UINT_PTR(AStart) << 8 | UINT_PTR(ASlot + 1);
}

HWND TickWindow();

class TWinTimer : public TSystemTimer {
public:
    explicit TWinTimer(std::function<void()> AOnTick) : FOnTick(std::move(AOnTick)) {
        const auto free = std::find(gOwners.begin(), gOwners.end(), nullptr);
        if (free == gOwners.end())
            throw EOutOfResources("Not enough timers available");
        FSlot = std::size_t(free - gOwners.begin());
        *free = this;
    }
    ~TWinTimer() override {
        Stop();
        gOwners[FSlot] = nullptr;
    }

    void Start(std::uint32_t AMilliseconds) override {
        Stop();
        FPeriod = AMilliseconds;
        gPending[FSlot] = false;
        FStart = ++gLastStart;
        if (FPeriod <= kLongestFineWait) {
            FEvent = timeSetEvent(FPeriod, 1, &TWinTimer::Fire,
                                  DWORD_PTR(FSlot) | DWORD_PTR(FStart) << 8,
                                  TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
            if (FEvent == 0)
                throw EOutOfResources("Not enough timers available");
        } else if (SetTimer(TickWindow(), WindowTimerId(FSlot, FStart), FPeriod, nullptr) == 0) {
            throw EOutOfResources("Not enough timers available");
        } else {
            FWindowTimer = true;
        }
        FRunning = true;
        FDue = Now() + FPeriod;
    }
    void Stop() override {
        if (FEvent)
            timeKillEvent(FEvent);
        if (FWindowTimer)
            KillTimer(TickWindow(), WindowTimerId(FSlot, FStart));
        FEvent = 0;
        FWindowTimer = false;
        FRunning = false;
    }
    int RemainingTime() const override {
        if (!FRunning)
            return -1;
        const long long left = FDue - Now();
        return int(std::clamp<long long>(left, 0, kLongestWait));
    }

    // A tick posted before the timer stopped or started again is stale.
    void Tick(std::uint32_t AStart) {
        if (!FRunning || AStart != FStart)
            return;
        gPending[FSlot] = false;
        FDue = Now() + FPeriod;
        FOnTick();
    }

private:
    static long long Now() {
        static const long long frequency = [] {
            LARGE_INTEGER f;
            QueryPerformanceFrequency(&f);
            return f.QuadPart;
        }();
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart * 1000 / frequency;
    }
    static void CALLBACK Fire(UINT, UINT, DWORD_PTR ASlotAndStart, DWORD_PTR, DWORD_PTR) {
        const std::size_t slot = ASlotAndStart & 0xFF;
        gCount.Fire();
        if (!gPending[slot].exchange(true))
            PostMessageW(TickWindow(), kTickMessage, WPARAM(slot), LPARAM(ASlotAndStart >> 8));
        else
            gCount.Merge();
    }

    std::function<void()> FOnTick;
    std::size_t FSlot = 0;
    std::uint32_t FPeriod = 1;
    MMRESULT FEvent = 0;
    bool FWindowTimer = false;
    bool FRunning = false;
    long long FDue = 0;
    std::uint32_t FStart = 0;
};

LRESULT CALLBACK TickProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
    std::size_t slot = kSlots;
    std::uint32_t start = 0;
    if (AMessage == kTickMessage) {
        slot = std::size_t(AWParam);
        start = std::uint32_t(ALParam);
    } else if (AMessage == WM_TIMER && (AWParam & 0xFF) >= 1 && (AWParam & 0xFF) <= kSlots) {
        slot = std::size_t(AWParam & 0xFF) - 1;
        start = std::uint32_t(AWParam >> 8);
    } else {
        return DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
    }
    if (gOwners[slot])
        gOwners[slot]->Tick(start);
    return 0;
}

// A message-only window of the GUI thread, made with its first timer.
HWND TickWindow() {
    static HWND window = [] {
        WNDCLASSW type{};
        type.lpfnWndProc = TickProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"KobbletTicks";
        RegisterClassW(&type);
        return CreateWindowExW(0, L"KobbletTicks", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return window;
}

} // namespace

std::unique_ptr<TSystemTimer> NewSystemTimer(std::function<void()> AOnTick) {
    TickWindow();
    return std::make_unique<TWinTimer>(std::move(AOnTick));
}

unsigned TimerTickMessage() {
    return kTickMessage;
}

#ifdef KOBBLET_CLOCK_FIGURES
TClockFigures ClockFigures() {
    return {gCount.Fired, gCount.Merged};
}
#endif
