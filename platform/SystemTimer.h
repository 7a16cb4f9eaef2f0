#pragma once
// The system's clock, as each backend provides it: a repeating wait that
// calls back on the GUI thread.

#include "platform/Backend.h"

#include <cstdint>
#include <functional>
#include <memory>

class TSystemTimer {
public:
    virtual ~TSystemTimer() = default;
    // Starts (or restarts) the wait: AOnTick runs every AMilliseconds, 1 to
    // 2^31 - 1 (the timer holds longer intervals there), until Stop.
    virtual void Start(std::uint32_t AMilliseconds) = 0;
    virtual void Stop() = 0;
    // Milliseconds until the next tick; -1 while stopped.
    virtual int RemainingTime() const = 0;
};
