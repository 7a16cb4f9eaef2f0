#pragma once

#include <functional>

// Runs the event loop for about AMilliseconds, so that timers can tick.
void Spin(int AMilliseconds);

// Runs the event loop until AReached() holds, and says whether it did. The
// bound (ten seconds) tells a timer that never ticks from a slow machine; a
// test decides by what happened, never by how long it took.
bool SpinUntil(const std::function<bool()>& AReached, int AMostMilliseconds = 10000);
