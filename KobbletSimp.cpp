// Kobblet: a falling-block puzzle in one window.

#include "generated/Version.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/ErrorHandler.h"
#include "platform/Text.h"
#include "ui/Layouts.h"
#include "ui/MainWindow.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kProgram = "KobbletSimp";

// The two questions a desktop program answers without opening its window;
// any other argument is ignored.
enum class TAsked { Game, Version, Help };

TAsked Asked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version")
            return TAsked::Version;
        if (argument == "--help")
            return TAsked::Help;
    }
    return TAsked::Game;
}

// Every caption of the main window's menu, one after the other.
std::string MenuCaptions(const std::vector<TMenuLayout>& AItems) {
    std::string captions;
    for (const TMenuLayout& item : AItems)
        captions += (item.Caption == "-" ? "" : item.Caption) + MenuCaptions(item.Items);
    return captions;
}

// A system with no face for the menu's Chinese shows boxes for it: said
// once, with what brings the glyphs. The game goes on.
void WarnOfMissingGlyphs() {
    const std::string missing = MissingGlyphs(MenuCaptions(MainWindowLayout().Menu));
    if (!missing.empty())
        std::fprintf(stderr,
                     "%s: no font here has the menu's characters %s; "
                     "the package fonts-wqy-microhei brings them\n",
                     kProgram, missing.c_str());
}

void PrintHelp() {
    std::printf(
        "Usage: %s [--help | --version]\n"
        "A falling-block puzzle in one window. Arrows Left and Right shift the piece,\n"
        "Up or Space turns it, Down pushes it a row, Enter pauses; the menu does the rest.\n",
        kProgram);
}

} // namespace

int main(int argc, char** argv) {
    switch (Asked(argc, argv)) {
    case TAsked::Version:
        std::printf("%s %s\n", kProgram, kVersion);
        return 0;
    case TAsked::Help:
        PrintHelp();
        return 0;
    case TAsked::Game:
        break;
    }
    if (const std::string missing = MissingDisplay(); !missing.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, missing.c_str());
        return 1;
    }
    // The system is given only the program's name.
    int systemArgc = 1;
    try {
        TApplication Application(systemArgc, argv);
        WarnOfMissingGlyphs();
        try {
            MainWindow window;
            window.Show();
            return Application.Run();
        } catch (...) {
            // The window could not be made (a system out of windows, no
            // desktop): its reason on the terminal, and where the desktop can
            // show a box, in the box too.
            const std::string reason = ExceptionMessage(std::current_exception());
            std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
            ShowErrorBox(reason);
            return 1;
        }
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", kProgram,
                     ExceptionMessage(std::current_exception()).c_str());
        return 1;
    }
}
