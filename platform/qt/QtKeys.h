#pragma once
// Qt's keys as the keys the program tells apart.

#include "platform/Keys.h"

class QKeyEvent;

// The key of a key event, or of a toolkit key number (Qt::Key).
Key KeyOf(const QKeyEvent& AEvent);
Key KeyOf(int AQtKey);
