// The program's bitmaps, compiled into it as BMP files.

#include "platform/Backend.h"

#include <cstddef>
#include <cstring>

extern const unsigned char kTileSheetBmp[];
extern const std::size_t kTileSheetBmpSize;

std::vector<std::uint8_t> BitmapResource(int AId) {
    // The page carries one bitmap, the tile sheet, as bitmap 101. A BMP file
    // is a 14-byte file header, starting "BM", and then the DIB.
    constexpr int kTileSheet = 101;
    constexpr std::size_t kFileHeader = 14;
    if (AId != kTileSheet || kTileSheetBmpSize <= kFileHeader ||
        std::memcmp(kTileSheetBmp, "BM", 2) != 0)
        return {};
    return std::vector<std::uint8_t>(kTileSheetBmp + kFileHeader,
                                     kTileSheetBmp + kTileSheetBmpSize);
}
