#pragma once
// What a window's picture needs of the text service beyond platform/Text.h.

#include "platform/Graphics.h"

#include <windows.h>

// The face Windows draws Chinese in, for texts whose face has none.
inline constexpr const char* kChineseFace = "Microsoft YaHei";

// Draws a text the picture still shows again over its box on ADc, at AScale
// device pixels to the picture's one: on a scaled screen it is sharp, not
// enlarged pixels.
void DrawTextRunAgain(HDC ADc, const TTextRun& ARun, int AScale);
