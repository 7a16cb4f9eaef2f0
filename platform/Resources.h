#pragma once
// What the program carries inside its executable. Each backend reads its
// own resources: Qt's resource system, or the .exe's resource section.

#include <cstdint>
#include <vector>

// Bitmap resource AId as a device-independent bitmap, header first and
// without a file header; empty when the program has no such resource.
std::vector<std::uint8_t> BitmapResource(int AId);
