// Kobblet: a falling-block puzzle in one window.

#include "generated/Version.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/ErrorHandler.h"
#include "platform/Text.h"
#include "ui/Commands.h"
#include "ui/Layouts.h"
#include "ui/MainWindow.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kProgram = "KobbletSimp";

// What the command line asks: the game, one of the two questions a desktop
// program answers without opening its window, or something it does not
// know. The toolkit's own options (the backend's ToolkitOptions) are handed
// to it; a word that is no option is ignored.
enum class TAsked { Game, Version, Help, Unknown };

struct TCommandLine {
    TAsked Asked = TAsked::Game;
    std::string Unknown;           // the option not known
    std::vector<char*> SystemArgs; // the program's name and the toolkit's options
};

// The toolkit takes its options with one dash or two: the name with one.
std::string_view SystemOption(std::string_view AArgument) {
    if (AArgument.starts_with("--"))
        AArgument.remove_prefix(1);
    return AArgument;
}

bool IsIn(std::string_view AOption, const std::vector<std::string>& AList) {
    return std::find(AList.begin(), AList.end(), SystemOption(AOption)) != AList.end();
}

TCommandLine ReadCommandLine(int argc, char** argv) {
    TCommandLine line;
    line.SystemArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "--version" || argument == "--help") {
            line.Asked = argument == "--version" ? TAsked::Version : TAsked::Help;
            return line;
        }
        if (IsIn(argument, ToolkitOptions().WithValue) && i + 1 < argc) {
            line.SystemArgs.push_back(argv[i]);
            line.SystemArgs.push_back(argv[++i]);
        } else if (IsIn(argument, ToolkitOptions().Flags)) {
            line.SystemArgs.push_back(argv[i]);
        } else if (argument.size() > 1 && argument[0] == '-' && line.Unknown.empty()) {
            line.Unknown = argument;
        }
    }
    if (!line.Unknown.empty())
        line.Asked = TAsked::Unknown;
    line.SystemArgs.push_back(nullptr);
    return line;
}

void PrintVersion() {
    std::printf("%s %s\n"
                "Copyright (c) 2026 the Kobblet developers.\n"
                "Licence: proprietary (LicenseRef-proprietary): you may run it, not "
                "redistribute or modify it.\n",
                kProgram, kVersion);
}

// What was printed reached standard output: a full disk or a closed pipe
// is said on standard error.
int Printed() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", kProgram,
                 std::strerror(errno));
    return 1;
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
    if (missing.empty())
        return;
    const std::string advice = MissingGlyphsAdvice();
    std::fprintf(stderr, "%s: no font here has the menu's characters %s%s%s\n", kProgram,
                 missing.c_str(), advice.empty() ? "" : "; ", advice.c_str());
}

void PrintHelp() {
    const std::string& toolkit = ToolkitOptions().InTheUsage;
    std::printf(
        "Usage: %s [--help | --version]%s%s%s\n"
        "A falling-block puzzle in one window; the menu starts, pauses and speeds the game.\n"
        "\n"
        "  --help      print this help and exit\n"
        "  --version   print the version, copyright and licence, and exit\n"
        "\n"
        "Keys:\n",
        kProgram, toolkit.empty() ? "" : " [", toolkit.c_str(), toolkit.empty() ? "" : "]");
    for (const std::string& line : KeysHelp())
        std::printf("%s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv) {
    TCommandLine line = ReadCommandLine(argc, argv);
    switch (line.Asked) {
    case TAsked::Version:
        PrintVersion();
        return Printed();
    case TAsked::Help:
        PrintHelp();
        return Printed();
    case TAsked::Unknown:
        std::fprintf(stderr, "%s: unknown option '%s'; '%s --help' lists the options\n", kProgram,
                     line.Unknown.c_str(), kProgram);
        return 2;
    case TAsked::Game:
        break;
    }
    const std::vector<std::string> toolkitOptions(line.SystemArgs.begin() + 1,
                                                  line.SystemArgs.end() - 1);
    if (const std::string missing = MissingDisplay(toolkitOptions); !missing.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, missing.c_str());
        return 1;
    }
    // The system is given the program's name and its own options.
    int systemArgc = int(line.SystemArgs.size()) - 1;
    try {
        TApplication Application(systemArgc, line.SystemArgs.data());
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
