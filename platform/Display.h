#pragma once
// Whether the program has a screen to open its window on.

#include <string>

// Empty when a display server answers; otherwise one line saying what is
// missing, for a program started where there is no screen.
std::string MissingDisplay();
