#pragma once

// Runs the event loop for about AMilliseconds, so that timers can tick.
void Spin(int AMilliseconds);
