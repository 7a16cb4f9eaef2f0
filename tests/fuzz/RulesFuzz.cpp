// The game's rules at speed: the same events and checks as the drawing
// target, on a tile sheet of one-pixel tiles, so that the whole board is a
// 16 x 21 picture and each cell one pixel. The drawing still runs, with every
// skip of a cell that already shows its tile, and every cell is checked
// against what the playfield believes it shows; only the pixels are few.

#include "tests/fuzz/Events.h"

#include <algorithm>

namespace {

// Sixteen one-pixel tiles, four a row, each of a colour of its own.
const TBitmap& OnePixelTiles() {
    static const auto sheet = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(4, 4);
        for (int tile = 0; tile < 16; ++tile)
            bitmap->Canvas().SetPixel(tile % 4, tile / 4, RGB(std::uint8_t(16 * tile), 96, 160));
        return bitmap;
    }();
    return *sheet;
}

// Short inputs play fast, so an input may begin deep in a game: its first
// byte stacks up to 17 rows of landed cells, each row with a gap, laid out
// by its second byte, so that full wells, the top row and game over are a
// few events away.
void StackRows(Well& AWell, Reader& AInput) {
    const int rows = int(AInput.Take(1) % (kWellBottom - kWellTop));
    std::uint32_t pattern = AInput.Take(1) * 2654435761u + 1;
    for (int row = kWellBottom - 1; row > kWellBottom - 1 - rows; --row) {
        const int gap = kWellLeft + int(pattern % (kWellRight - kWellLeft));
        for (int col = kWellLeft; col < kWellRight; ++col) {
            pattern = pattern * 1103515245u + 12345u;
            const bool solid = col != gap && (pattern >> 16) % 3 != 0;
            TDispGroupAccess::SetCell(AWell.game(), col, row, solid ? kSolid : kEmpty);
        }
    }
}

// The smallest font there is, so that the score's line stays above the
// well instead of covering the tiny board.
constexpr int kTinyFont = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartTextDrawing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    Well well(ASize, OnePixelTiles());
    well.canvas().Font.Size = kTinyFont;
    Reader start({AData, ASize});
    StackRows(well, start);
    // The first piece's box is left empty, so the game starts live.
    for (int row = kWellTop; row < kWellTop + 3; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            TDispGroupAccess::SetCell(well.game(), col, row, kEmpty);
    well.redraw();
    const std::size_t prefix = std::min<std::size_t>(ASize, 2);
    PlayChecked(well, {AData + prefix, ASize - prefix});
    return 0;
}
