// The program's bitmaps, in the resource section of its .exe.

#include "platform/Backend.h"

#include <windows.h>

std::vector<std::uint8_t> BitmapResource(int AId) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(AId), MAKEINTRESOURCEW(2)); // RT_BITMAP
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes)
        return {};
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(nullptr, found));
}
