// The game with its drawing: the real tile sheet on a canvas of the real
// size, every pixel of it painted as in the window.

#include "tests/fuzz/Events.h"

#include <QGuiApplication>

// The toolkit that draws the texts, without a display.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "kobblet_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    Scene well(ASize);
    PlayChecked(well, {AData, ASize});
    return 0;
}
