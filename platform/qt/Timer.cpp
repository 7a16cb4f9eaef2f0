// The system clock over a precise QTimer.

#include "platform/SystemTimer.h"

#include <QTimer>

namespace {

class TQtTimer : public TSystemTimer {
public:
    explicit TQtTimer(std::function<void()> AOnTick) {
        // A coarse timer would let a 500 ms tick drift by up to 5 %.
        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, std::move(AOnTick));
    }
    void Start(std::uint32_t AMilliseconds) override { FTimer.start(int(AMilliseconds)); }
    void Stop() override { FTimer.stop(); }
    int RemainingTime() const override { return FTimer.isActive() ? FTimer.remainingTime() : -1; }

private:
    QTimer FTimer;
};

} // namespace

std::unique_ptr<TSystemTimer> NewSystemTimer(std::function<void()> AOnTick) {
    return std::make_unique<TQtTimer>(std::move(AOnTick));
}
