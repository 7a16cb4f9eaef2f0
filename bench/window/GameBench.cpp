// The game itself, as KobbletSimp.cpp starts it, with the benchmark probe
// watching: the same window, menu commands and keys.

#include "bench/GameCommands.h"
#include "bench/window/Probe.h"
#include "platform/Application.h"
#include "platform/qt/QtForms.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    int systemArgc = 1;
    TApplication Application(systemArgc, argv);
    MainWindow mainForm;
    QWidget* window = NativeWindow(mainForm);
    TBenchHooks hooks;
    BindGameCommands(hooks, mainForm);
    hooks.Key = [&](int AKey) {
        QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
    };
    hooks.Scene = NativeControl(mainForm.Board());
    mainForm.Show();
    const int result = RunBench(argc, argv, window, hooks);
    return result;
}
