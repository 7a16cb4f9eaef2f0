// The game itself, as KobbletSimp.cpp starts it, with the benchmark probe
// watching: the same window, menu commands and keys.

#include "bench/window/Probe.h"
#include "platform/Application.h"
#include "platform/qt/QtForms.h"
#include "ui/UFormMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

int main(int argc, char** argv) {
    int systemArgc = 1;
    TApplication Application(systemArgc, argv);
    TFormMain mainForm;
    FormMain = &mainForm;
    QWidget* window = NativeWindow(mainForm);
    TBenchHooks hooks;
    hooks.Start = [&] { mainForm.N2->Click(); };
    hooks.FastestSpeed = [&] {
        for (int i = 0; i < 5; ++i)
            mainForm.N11->Click();
    };
    hooks.Pause = [&] { mainForm.N21->Click(); };
    hooks.KeepPlaying = [&] {
        if (DispGroup && !DispGroup->GetRunning())
            mainForm.N13->Click(); // 重新开始: keeps the speed
    };
    hooks.Key = [&](int AKey) {
        QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
    };
    hooks.Scene = NativeControl(*mainForm.Image1);
    mainForm.Show();
    const int result = RunBench(argc, argv, window, hooks);
    FormMain = nullptr;
    return result;
}
