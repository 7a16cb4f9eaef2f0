#include "platform/Timer.h"

#include "platform/ErrorHandler.h"

#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
bool gRefuseTimers = false;
} // namespace

void seam::RefuseTimers(bool ARefuse) {
    gRefuseTimers = ARefuse;
}

TTimer::TTimer(TObject*) : FTimer(std::make_unique<QTimer>()) {
    // A coarse timer would let a 500 ms tick drift by up to 5 %.
    FTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] {
        // The toolkit is not exception safe, so an error in a tick is handed
        // to the application's error handler here.
        try {
            if (FOnTimer)
                FOnTimer(this);
        } catch (...) {
            HandleException(std::current_exception());
        }
    });
}

TTimer::~TTimer() {
    FTimer->stop();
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
    return FTimer->isActive() ? FTimer->remainingTime() : -1;
}

void TTimer::UpdateTimer() {
    FTimer->stop();
    if (!FEnabled || FInterval == 0 || !FOnTimer)
        return;
    if (gRefuseTimers) {
        FEnabled = false;
        throw EOutOfResources("Not enough timers available");
    }
    // The system timer counts in signed milliseconds; longer waits are held
    // at its limit, about 24.8 days.
    FTimer->start(int(std::min<std::uint32_t>(FInterval, INT_MAX)));
}
