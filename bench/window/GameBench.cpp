// The game itself, as KobbletSimp.cpp starts it, with the benchmark probe
// watching: the same window, menu commands and keys.

#include "bench/window/Probe.h"
#include "platform/qt/Application.h"
#include "ui/UFormMain.h"

#include <QAction>
#include <QKeyEvent>

int main(int argc, char** argv) {
    int qtArgc = 1;
    TApplication Application(qtArgc, argv);
    Application.setDesktopFileName("org.example.Kobblet");
    TFormMain mainForm;
    FormMain = &mainForm;
    TBenchHooks hooks;
    hooks.Start = [&] { mainForm.N2->trigger(); };
    hooks.FastestSpeed = [&] {
        for (int i = 0; i < 5; ++i)
            mainForm.N11->trigger();
    };
    hooks.Pause = [&] { mainForm.N21->trigger(); };
    hooks.KeepPlaying = [&] {
        if (DispGroup && !DispGroup->GetRunning())
            mainForm.N13->trigger(); // 重新开始: keeps the speed
    };
    hooks.Key = [&](int AKey) {
        QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
        QApplication::sendEvent(&mainForm, &press);
    };
    hooks.Scene = mainForm.Image1;
    mainForm.show();
    const int result = RunBench(argc, argv, &mainForm, hooks);
    FormMain = nullptr;
    return result;
}
