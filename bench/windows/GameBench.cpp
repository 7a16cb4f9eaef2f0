// The Windows game itself, as KobbletSimp.cpp starts it, with the benchmark
// probe watching: the same window, menu commands and clock.

#include "bench/windows/Probe.h"
#include "platform/Application.h"
#include "platform/win32/WinForms.h"
#include "ui/UFormMain.h"

#include <cstdio>

int main(int argc, char** argv) {
    StartProbe(TimerTickMessage());
    TApplication Application(argc, argv);
    TFormMain mainForm;
    FormMain = &mainForm;
    TBenchHooks hooks;
    hooks.Start = [&] { mainForm.N2->Click(); };
    hooks.FastestSpeed = [&] {
        for (int i = 0; i < 5; ++i)
            mainForm.N11->Click();
    };
    hooks.Pause = [&] { mainForm.N21->Click(); };
    int restarts = 0;
    hooks.KeepPlaying = [&] {
        if (DispGroup && !DispGroup->GetRunning()) {
            mainForm.N13->Click(); // 重新开始: keeps the speed
            ++restarts;
        }
    };
    mainForm.Show();
    const int result = RunBench(NativeWindow(mainForm), hooks);
    std::printf("restarts %d\n", restarts);
    FormMain = nullptr;
    return result;
}
