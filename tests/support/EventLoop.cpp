/*
 * Waits by running the event loop in 5 ms slices; the condition is tested before the deadline, so
 * one already met succeeds even with no time allowed.
 */
#include "tests/support/EventLoop.h"

#include "platform/Application.h"

#include <chrono>

void Spin(int AMilliseconds) {
    ProcessMessagesFor(AMilliseconds);
}

bool SpinUntil(const std::function<bool()>& AReached, int AMostMilliseconds) {
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(AMostMilliseconds);
    while (!AReached()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        ProcessMessagesFor(5);
    }
    return true;
}
