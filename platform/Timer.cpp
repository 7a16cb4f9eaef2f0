#include "platform/Timer.h"

#include "platform/Controls.h"
#include "platform/ErrorHandler.h"
#include "platform/SystemTimer.h"

#include <algorithm>

namespace {
bool gRefuseTimers = false;
// The longest wait every system's clock can keep, about 24.8 days: signed
// 32-bit milliseconds. A longer interval waits that long.
constexpr std::uint32_t kLongestSystemWait = 0x7FFFFFFF;
} // namespace

void seam::RefuseTimers(bool ARefuse) {
    gRefuseTimers = ARefuse;
}

TTimer::TTimer()
    : FTimer(NewSystemTimer([this] {
          // The toolkit is not exception safe, so an error in a tick is
          // handed to the application's error handler here.
          HandleEvent([this] {
              if (FOnTimer)
                  FOnTimer();
          });
      })) {}

TTimer::~TTimer() {
    FTimer->Stop();
}

void TTimer::SetEnabled(bool AValue) {
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t AValue) {
    if (AValue == FInterval)
        return;
    FInterval = AValue;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent AHandler) {
    FOnTimer = std::move(AHandler);
    UpdateTimer();
}

int TTimer::RemainingTime() const {
    return FTimer->RemainingTime();
}

void TTimer::UpdateTimer() {
    FTimer->Stop();
    if (!FEnabled || FInterval == 0 || !FOnTimer)
        return;
    if (gRefuseTimers) {
        FEnabled = false;
        throw EOutOfResources("Not enough timers available");
    }
    FTimer->Start(std::min(FInterval, kLongestSystemWait));
}
