#pragma once
// Text as the system draws it. Each backend implements these with its own
// fonts and painter; the canvas copies the result onto its pixels.

#include "platform/Graphics.h"

#include <string>

// AText in AFont and its colour, over a box of ABackground as wide as the
// text and as high as the font; the first character cell's top left is the
// box's top left.
TPixels RenderText(const TFont& AFont, const std::string& AText, TColor ABackground);
// The width in pixels of AText in AFont.
int MeasureTextWidth(const TFont& AFont, const std::string& AText);
// The height in pixels of a line of AFont.
int MeasureTextHeight(const TFont& AFont);
// The characters of AText that no face of the system can draw, each once,
// in order: empty where every one is covered, or where the system falls
// back on faces of its own it does not tell of (Windows, a browser).
std::string MissingGlyphs(const std::string& AText);

// The pixel height of a font: its Height, or its size in points at 96
// pixels per inch, rounded as the classic desktop does.
constexpr int FontPixelHeight(const TFont& AFont) {
    if (AFont.Height > 0)
        return AFont.Height;
    const int pixels = (AFont.Size * 96 + 36) / 72;
    return pixels > 1 ? pixels : 1;
}
