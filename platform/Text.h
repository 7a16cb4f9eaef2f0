#pragma once
// Text as the system draws it: the text service of the backend contract
// (platform/Backend.h), and the font sizes every system counts alike.

#include "platform/Backend.h"
#include "platform/Graphics.h"

#include <string>

// The pixel height of a font: its Height, or its size in points at 96
// pixels per inch, rounded as the classic desktop does.
constexpr int FontPixelHeight(const TFont& AFont) {
    if (AFont.Height > 0)
        return AFont.Height;
    const int pixels = (AFont.Size * 96 + 36) / 72;
    return pixels > 1 ? pixels : 1;
}
