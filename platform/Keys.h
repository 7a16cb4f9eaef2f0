#pragma once
// Virtual-key codes, the numbers the game speaks for keys.

#include <cstdint>

class QKeyEvent;

constexpr std::uint16_t VK_RETURN = 13;
constexpr std::uint16_t VK_SPACE = 32;
constexpr std::uint16_t VK_LEFT = 37;
constexpr std::uint16_t VK_UP = 38;
constexpr std::uint16_t VK_RIGHT = 39;
constexpr std::uint16_t VK_DOWN = 40;

// Shift, Control and Alt, as the key handlers are told of them.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

// The virtual-key code of a key event; 0 for a key that has none.
std::uint16_t VirtualKeyOf(const QKeyEvent& AEvent);
// The code of a toolkit key number (Qt::Key); 0 for a key that has none.
std::uint16_t VirtualKeyOf(int AQtKey);
TShiftState ShiftStateOf(const QKeyEvent& AEvent);
