#include "tests/fuzz/Events.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

std::uint32_t Reader::Take(int ABytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < ABytes; ++i)
        value = value << 8 | (AtEnd() ? 0u : FData[FAt++]);
    return value;
}

namespace {
// Enter pauses and resumes; the window takes it before the game sees keys.
void Press(Well& AWell, std::optional<Move> AKey) {
    if (!AKey)
        AWell.game().TogglePause();
    else
        AWell.move(*AKey);
}

// One of the window's menu commands, as the window runs it: the speed steps
// checked against what they promise.
Played Command(Well& AWell, std::uint32_t AWhich) {
    Game& game = AWell.game();
    const std::uint32_t was = game.Interval();
    switch (AWhich) {
    case 0:
        AWell.step([](Game& AGame) { AGame.Start(); });
        return {"Start", false};
    case 1:
        AWell.step([](Game& AGame) { AGame.Slower(); });
        return {"Slower", false,
                game.Interval() < was || game.Interval() < 1 ? "Slower made the game faster" : ""};
    case 2:
        AWell.step([](Game& AGame) { AGame.Faster(); });
        return {"Faster", false,
                game.Interval() < 1 || (was > 0 && game.Interval() > was)
                    ? "Faster left no interval or made the game slower"
                    : ""};
    case 3:
        AWell.step([](Game& AGame) { AGame.NormalSpeed(); });
        return {"Normal speed", false, game.Interval() != kNormalInterval ? "not 500 ms" : ""};
    case 4:
        AWell.step([](Game& AGame) { AGame.TogglePause(); });
        return {"Pause", false};
    default:
        AWell.step([](Game& AGame) { AGame.ToggleGridLines(); });
        return {"Grid lines", false};
    }
}

} // namespace

Played Play(Well& AWell, Reader& AInput) {
    // The game's keys as the game takes them; none is Enter, which pauses.
    static const std::optional<Move> keys[] = {Move::Left, Move::Right, Move::Turn,
                                               Move::Turn, Move::Down,  std::nullopt};
    Game& game = AWell.game();
    switch (AInput.Take(1) & 7) {
    case 0:
    case 1:
        // The window's clock does not tick a paused game: it does not move.
        if (!game.Running())
            return {"a tick of a paused game", false};
        AWell.tick();
        return {"a tick", true};
    case 2:
        NearlyFillARow(AWell, AInput.Take(1));
        return {"a row laid", false};
    case 3:
        Press(AWell, Move(AInput.Take(2)));
        return {"a value that may be no move", false};
    case 4:
        Press(AWell, keys[AInput.Take(1) % 6]);
        return {"a game key", false};
    case 5:
        AWell.restart();
        return {"a restart", false};
    case 6: {
        // The low bits switch running or the grid lines; the rest choose a
        // menu command.
        const std::uint32_t what = AInput.Take(1);
        if (const std::uint32_t command = what >> 2; command > 0)
            return Command(AWell, (command - 1) % 6);
        if (what & 2)
            game.SetRunning(what & 1);
        else
            AWell.showGrid(what & 1);
        return {"a switch", false};
    }
    default:
        game.SetInterval(AInput.Take(4));
        return {"a new interval", false};
    }
}

namespace {
void Require(const std::string& ABroken) {
    if (ABroken.empty())
        return;
    std::fprintf(stderr, "broken: %s\n", ABroken.c_str());
    std::abort();
}
} // namespace

void PlayChecked(Well& AWell, std::span<const std::uint8_t> AData) {
    Invariants invariants(AWell);
    Scene* scene = dynamic_cast<Scene*>(&AWell);
    Reader input(AData);
    while (!input.AtEnd()) {
        const Played played = Play(AWell, input);
        Require(played.Broken);
        Require(invariants.Broken(played.Event));
        // A tick that ends the game writes its text over the well.
        if (played.Tick && !AWell.game().Over()) {
            Require(SolidCellNotReported(AWell));
            if (scene)
                Require(SolidCellNotShown(*scene));
        }
    }
}
