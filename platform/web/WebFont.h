#pragma once
// Fonts as the page's CSS names them.

#include "platform/Graphics.h"

#include <string>

// The CSS font of AFont at its pixel height, with the faces that stand in
// for it and those that carry Chinese glyphs.
std::string CssFont(const TFont& AFont);
// A colour as CSS writes it, #RRGGBB.
std::string CssColor(TColor AColor);
