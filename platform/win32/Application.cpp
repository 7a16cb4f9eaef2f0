// The application over the Win32 message loop.

#include "platform/Application.h"

#include <windows.h>

#include <commctrl.h>

namespace {
// Pumps the thread's window messages, either until a quit message ends Run or for a limited time
// in ProcessMessagesFor. This flag is true only while Run loops, and EndMessageLoop posts the quit
// message only then, so a call outside Run leaves none queued.
bool gRunning = false;
} // namespace

void EndMessageLoop() {
    if (gRunning)
        PostQuitMessage(0);
}

struct TApplication::TSystem {};

TApplication::TApplication(int&, char**) : FSystem(std::make_unique<TSystem>()) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

TApplication::~TApplication() = default;

int TApplication::Run() {
    gRunning = true;
    MSG message;
    int result = 0;
    while (true) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT, whose wParam becomes the exit code, and -1 on failure,
        // which returns 1.
        if (got == 0 || got == -1) {
            result = got == 0 ? int(message.wParam) : 1;
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    gRunning = false;
    return result;
}

// The system takes no options of the command line.
const TToolkitOptions& ToolkitOptions() {
    static const TToolkitOptions kNone;
    return kNone;
}

void ProcessMessagesFor(int AMilliseconds) {
    const ULONGLONG end = GetTickCount64() + ULONGLONG(AMilliseconds < 0 ? 0 : AMilliseconds);
    // The queue is emptied before the time is checked, so zero or negative milliseconds still
    // handle what is waiting.
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            break;
        // Sleeps until input arrives or the time left runs out; now is below end here, so the
        // unsigned difference cannot wrap.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now), QS_ALLINPUT);
    } while (true);
}
