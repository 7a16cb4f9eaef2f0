#pragma once
// Windows' virtual-key codes as the keys the program tells apart.

#include "platform/Keys.h"

#include <cstdint>

// The key of a WM_KEYDOWN's virtual-key code (its wParam). The keypad's
// Enter comes as VK_RETURN, as the main one does.
Key KeyOf(std::uintptr_t AVirtualKey);
