#pragma once
// Whether the program has a screen to open its window on.

#include <string>

// Empty when a display server answers; otherwise one line saying what is
// missing, for a program started where there is no screen. APlatform is the
// platform the command line asks for by name, or empty.
std::string MissingDisplay(const std::string& APlatform = "");
