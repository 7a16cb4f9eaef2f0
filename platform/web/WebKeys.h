#pragma once
// The page's keys as the game's virtual-key codes.

#include <cstdint>
#include <string>

// The virtual-key code of a key by its KeyboardEvent.code (where it is on
// the keyboard: "ArrowLeft", "Space", "KeyA", "Digit1", "F5"); 0 for a key
// without one.
std::uint16_t VirtualKeyOf(const std::string& ACode);
