#pragma once
// What the whole-program benchmarks ask of the game, on either system: the
// same menu commands a player would choose.

#include "ui/MainWindow.h"

// Binds AHooks' Start, FastestSpeed, Pause and KeepPlaying to AWindow's menu.
// KeepPlaying restarts a game that ended and says whether it did.
template <class THooks> void BindGameCommands(THooks& AHooks, MainWindow& AWindow) {
    AHooks.Start = [&AWindow] { AWindow.FindItem("Start").Click(); };
    AHooks.FastestSpeed = [&AWindow] {
        for (int i = 0; i < 5; ++i)
            AWindow.FindItem("Faster").Click(); // down to 1 ms
    };
    AHooks.Pause = [&AWindow] { AWindow.FindItem("Pause").Click(); };
    AHooks.KeepPlaying = [&AWindow] {
        const Game* game = AWindow.CurrentGame();
        if (!game || game->Running())
            return false;
        AWindow.FindItem("Restart").Click(); // 重新开始: keeps the speed
        return true;
    };
}
