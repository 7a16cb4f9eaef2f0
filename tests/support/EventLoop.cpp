#include "tests/support/EventLoop.h"

#include "platform/Application.h"

void Spin(int AMilliseconds) {
    ProcessMessagesFor(AMilliseconds);
}
