// The system clock over a precise QTimer.

#include "platform/SystemTimer.h"

#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

class TQtTimer : public TSystemTimer {
public:
    explicit TQtTimer(std::function<void()> AOnTick) {
        // A coarse timer would let a 500 ms tick drift by up to 5 %.
        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, std::move(AOnTick));
    }
    void Start(std::uint32_t AMilliseconds) override {
        // The toolkit counts in signed milliseconds; longer waits are held
        // at its limit, about 24.8 days.
        FTimer.start(int(std::clamp<std::uint32_t>(AMilliseconds, 1, INT_MAX)));
    }
    void Stop() override { FTimer.stop(); }
    int RemainingTime() const override { return FTimer.isActive() ? FTimer.remainingTime() : -1; }

private:
    QTimer FTimer;
};

} // namespace

std::unique_ptr<TSystemTimer> NewSystemTimer(std::function<void()> AOnTick) {
    return std::make_unique<TQtTimer>(std::move(AOnTick));
}
