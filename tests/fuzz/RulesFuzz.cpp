// The game's rules at speed: the same events and checks as the drawing
// target, on the game alone, with no canvas, tile sheet or font.

#include "tests/fuzz/Events.h"

#include <algorithm>

namespace {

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
            GameAccess::SetCell(AWell.game(), col, row, solid ? kSolid : kEmpty);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    Well well(ASize);
    Reader start({AData, ASize});
    StackRows(well, start);
    // The first piece's box is left empty, so the game starts live.
    for (int row = kWellTop; row < kWellTop + 3; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            GameAccess::SetCell(well.game(), col, row, kEmpty);
    const std::size_t prefix = std::min<std::size_t>(ASize, 2);
    PlayChecked(well, {AData + prefix, ASize - prefix});
    return 0;
}
