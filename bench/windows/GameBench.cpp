// The Windows game itself, as KobbletSimp.cpp starts it, with the benchmark
// probe watching: the same window, menu commands and clock.

#include "bench/GameCommands.h"
#include "bench/windows/Probe.h"
#include "platform/Application.h"
#include "platform/win32/WinForms.h"
#include "ui/MainWindow.h"

#include <cstdio>

int main(int argc, char** argv) {
    StartProbe(TimerTickMessage());
    TApplication Application(argc, argv);
    MainWindow mainForm;
    TBenchHooks hooks;
    BindGameCommands(hooks, mainForm);
    mainForm.Show();
    const int result = RunBench(NativeWindow(mainForm), hooks);
    return result;
}
