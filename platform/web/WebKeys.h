#pragma once
// The page's keys as the keys the program tells apart.

#include "platform/Keys.h"

#include <string>

// The key by its KeyboardEvent.code (where it is on the keyboard:
// "ArrowLeft", "Space", "NumpadEnter"), or by the name the page gives a
// touch key, a swipe or a gamepad's button, which are the same codes.
Key KeyOf(const std::string& ACode);
