// Turns bytes into a game: ticks, any key code, Restart, grid lines, speed
// and pausing on a real playfield with the real tile sheet, drawing on an
// in-memory canvas. The game's invariants are checked after every event; a
// broken one aborts, so the fuzzer keeps the input that broke it.
//
// An input is a run of events, each an operation byte and its argument bytes:
//   0, 1  a tick                     2  lay a row with one gap (1 byte)
//   3     any key code (2 bytes)     4  one of the game's keys (1 byte)
//   5     Restart                    6  grid lines or running on/off (1 byte)
//   7     a new interval (4 bytes)

#include "platform/Keys.h"
#include "tests/support/Invariants.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> AData) : FData(AData) {}
    bool AtEnd() const { return FAt >= FData.size(); }
    std::uint32_t Take(int ABytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < ABytes; ++i)
            value = value << 8 | (AtEnd() ? 0u : FData[FAt++]);
        return value;
    }

private:
    std::span<const std::uint8_t> FData;
    std::size_t FAt = 0;
};

void Require(const std::string& ABroken) {
    if (ABroken.empty())
        return;
    std::fprintf(stderr, "broken: %s\n", ABroken.c_str());
    std::abort();
}

const char* Play(Well& AWell, Reader& AInput) {
    static const std::uint16_t keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_SPACE, VK_DOWN, VK_RETURN};
    TDispGroup& game = AWell.game();
    switch (AInput.Take(1) & 7) {
    case 0:
    case 1:
        game.TimerTick(nullptr);
        return "a tick";
    case 2:
        NearlyFillARow(AWell, AInput.Take(1));
        return "a row laid";
    case 3:
        game.HandleKey(std::uint16_t(AInput.Take(2)));
        return "a key";
    case 4:
        game.HandleKey(keys[AInput.Take(1) % 6]);
        return "a game key";
    case 5:
        game.Restart();
        return "a restart";
    case 6: {
        const std::uint32_t what = AInput.Take(1);
        if (what & 2)
            game.SetRunning(what & 1);
        else
            game.SetShowGrid(what & 1);
        return "a switch";
    }
    default:
        game.SetInterval(AInput.Take(4));
        return "a new interval";
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "engine_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    Well well(ASize);
    Invariants invariants(well);
    Reader input({AData, ASize});
    while (!input.AtEnd()) {
        const char* event = Play(well, input);
        Require(invariants.Broken(event));
    }
    return 0;
}
