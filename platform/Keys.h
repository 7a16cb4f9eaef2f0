#pragma once
// Virtual-key codes, the numbers the game speaks for keys. Each backend maps
// its system's key events onto them.

#include <cstdint>

constexpr std::uint16_t VK_RETURN = 13;
constexpr std::uint16_t VK_SPACE = 32;
constexpr std::uint16_t VK_LEFT = 37;
constexpr std::uint16_t VK_UP = 38;
constexpr std::uint16_t VK_RIGHT = 39;
constexpr std::uint16_t VK_DOWN = 40;

// Shift, Control and Alt, as the key handlers are told of them.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;
