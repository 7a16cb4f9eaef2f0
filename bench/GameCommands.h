#pragma once
// What the whole-program benchmarks ask of the game, on either system: the
// same menu commands a player would choose.

#include "ui/UFormMain.h"

// Binds AHooks' Start, FastestSpeed, Pause and KeepPlaying to AForm's menu.
// KeepPlaying restarts a game that ended, counting the restarts in
// ARestarts.
template <class THooks> void BindGameCommands(THooks& AHooks, TFormMain& AForm, int& ARestarts) {
    AHooks.Start = [&AForm] { AForm.N2->Click(); };
    AHooks.FastestSpeed = [&AForm] {
        for (int i = 0; i < 5; ++i)
            AForm.N11->Click(); // down to 1 ms
    };
    AHooks.Pause = [&AForm] { AForm.N21->Click(); };
    AHooks.KeepPlaying = [&AForm, &ARestarts] {
        if (DispGroup && !DispGroup->GetRunning()) {
            AForm.N13->Click(); // 重新开始: keeps the speed
            ++ARestarts;
        }
    };
}
