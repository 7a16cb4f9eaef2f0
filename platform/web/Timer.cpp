// The system clock of the page: timers due at times of performance.now(),
// run by the page's frames (page/clock.js), each frame running every tick that
// fell due since the last one.

#include "platform/Controls.h"
#include "platform/SystemTimer.h"
#include "platform/web/WebTimer.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace {

class TWebTimer;
// The running timers, in the order they started.
std::vector<TWebTimer*> gRunning;
// Every tick run, counted only in the benchmarks' copy of this file
// (platform_clock_counted), whose pages the benchmark reads it off.
#ifdef KOBBLET_CLOCK_FIGURES
double gTicksRun = 0;
void CountTick() {
    ++gTicksRun;
}
#else
void CountTick() {}
#endif

// Asks the page for frames while a timer runs, or stops asking.
EM_JS(void, WantFrames, (bool AWanted), { KobbletPage.wantFrames(AWanted); });

class TWebTimer : public TSystemTimer {
public:
    explicit TWebTimer(std::function<void()> AOnTick) : FOnTick(std::move(AOnTick)) {}
    ~TWebTimer() override { Stop(); }

    void Start(std::uint32_t AMilliseconds) override {
        Stop();
        FPeriod = AMilliseconds;
        FDue = PageNow() + FPeriod;
        gRunning.push_back(this);
        WantFrames(true);
    }
    void Stop() override {
        const auto found = std::find(gRunning.begin(), gRunning.end(), this);
        if (found == gRunning.end())
            return;
        gRunning.erase(found);
        if (gRunning.empty())
            WantFrames(false);
    }
    int RemainingTime() const override {
        if (std::find(gRunning.begin(), gRunning.end(), this) == gRunning.end())
            return -1;
        return std::max(0, int(FDue - PageNow() + 0.5));
    }

    double Due() const { return FDue; }
    // The next tick is a period after the one that fell due; a tick
    // overdue by more than the longest lateness is dropped.
    void Tick(double ANow) {
        FDue = ANow - FDue > kLongestLateness ? ANow + FPeriod : FDue + FPeriod;
        CountTick();
        FOnTick();
    }

private:
    std::function<void()> FOnTick;
    double FPeriod = 0;
    double FDue = 0;
};

TWebTimer* EarliestDueBy(double ANow) {
    TWebTimer* earliest = nullptr;
    for (TWebTimer* timer : gRunning)
        if (timer->Due() <= ANow && (!earliest || timer->Due() < earliest->Due()))
            earliest = timer;
    return earliest;
}

} // namespace

namespace {
double (*gClock)() = nullptr;
}

double PageNow() {
    return gClock ? gClock() : emscripten_get_now();
}

void UsePageClock(double (*AClock)()) {
    gClock = AClock;
}

void RunDueTicks(double ANow) {
    // The ticks of a frame are one batch: what they painted is shown once.
    // A tick may stop, start or destroy any timer, its own included, so the
    // earliest is looked up anew after each.
    HandleEvent([ANow] {
        while (TWebTimer* timer = EarliestDueBy(ANow))
            timer->Tick(ANow);
    });
}

std::unique_ptr<TSystemTimer> NewSystemTimer(std::function<void()> AOnTick) {
    return std::make_unique<TWebTimer>(std::move(AOnTick));
}

extern "C" EMSCRIPTEN_KEEPALIVE void kobblet_frame(double ANow) {
    RunDueTicks(ANow);
}

#ifdef KOBBLET_CLOCK_FIGURES
extern "C" EMSCRIPTEN_KEEPALIVE double kobblet_ticks_run() {
    return gTicksRun;
}
#endif
