#pragma once
// A timer that calls OnTimer on the GUI thread every Interval milliseconds
// while Enabled, over the system's clock (SystemTimer.h).

#include "platform/Types.h"

#include <cstdint>
#include <memory>

class TSystemTimer;

class TTimer : public TObject {
public:
    TTimer();
    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    // Setting the current value does nothing: a running timer's wait goes on.
    // Throws EOutOfResources "Not enough timers available" when the system
    // refuses the timer; the timer then stays disabled.
    void SetEnabled(bool AValue);
    std::uint32_t Interval() const { return FInterval; }
    // A new interval restarts the wait of a running timer.
    void SetInterval(std::uint32_t AValue);
    // Milliseconds until the next tick; -1 while no tick is due.
    int RemainingTime() const;

    // The tick event; a timer without one does not run.
    void SetOnTimer(TNotifyEvent AHandler);

private:
    void UpdateTimer();

    bool FEnabled = true;
    std::uint32_t FInterval = 1000;
    TNotifyEvent FOnTimer;
    std::unique_ptr<TSystemTimer> FTimer;
};

namespace seam {
// Tests make the system refuse every timer start, as when it has none left.
void RefuseTimers(bool ARefuse);
} // namespace seam
