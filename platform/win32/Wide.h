#pragma once
// UTF-8, the text of the game's sources, to the UTF-16 of the wide Win32
// calls; and the game's colours as GDI's (the same 0x00BBGGRR).

#include "platform/Types.h"

#include <string>

inline unsigned long Colorref(TColor AColor) {
    return AColor & 0xFFFFFF;
}

std::wstring Wide(const std::string& AText);
