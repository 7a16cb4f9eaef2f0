#pragma once
// The game's fonts and colours as Qt's.

#include "platform/Graphics.h"

#include <QColor>
#include <QFont>

QFont QtFont(const TFont& AFont);

inline QColor QtColor(TColor AColor) {
    return QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}
