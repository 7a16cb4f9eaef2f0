// The game with its drawing: the real tile sheet on a canvas of the real
// size, every pixel of it painted as in the window.

#include "tests/fuzz/Events.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartTextDrawing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    Well well(ASize);
    PlayChecked(well, {AData, ASize});
    return 0;
}
