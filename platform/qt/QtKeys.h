#pragma once
// Qt's key events in the game's virtual-key codes.

#include "platform/Keys.h"

class QKeyEvent;

// The virtual-key code of a key event; 0 for a key that has none.
std::uint16_t VirtualKeyOf(const QKeyEvent& AEvent);
// The code of a toolkit key number (Qt::Key); 0 for a key that has none.
std::uint16_t VirtualKeyOf(int AQtKey);
TShiftState ShiftStateOf(const QKeyEvent& AEvent);
