// On Windows an about box takes its system objects with it when it closes:
// its windows, and its fonts, brushes, bitmaps and icon. After fifty
// showings the process holds no more than after the first.

#include "tests/support/EventLoop.h"
#include "tests/support/Window.h"

#include <windows.h>

namespace {

BOOL CALLBACK CountWindow(HWND AWindow, LPARAM ACount) {
    DWORD process = 0;
    GetWindowThreadProcessId(AWindow, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(ACount);
        EnumChildWindows(AWindow, CountWindow, ACount);
    }
    return TRUE;
}

// The process's windows, top-level and child.
int WindowsHeld() {
    int count = 0;
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

int GdiObjectsHeld() {
    return int(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
}

class AboutBoxObjects : public WindowTest {
protected:
    void ShowTheBox(int ATimes) {
        for (int i = 0; i < ATimes; ++i)
            WithAboutBox(*window, [](AboutBox&) {});
        Spin(100);
    }
};

TEST_F(AboutBoxObjects, FiftyShowingsLeaveNoWindowBehind) {
    const int before = WindowsHeld();
    ShowTheBox(1);
    const int first = WindowsHeld();
    ASSERT_GT(first, 0) << "the main window and its controls are counted";
    EXPECT_EQ(first, before) << "the box's windows go with it";
    ShowTheBox(50);
    EXPECT_EQ(WindowsHeld(), first) << "windows after one showing and after 51";
}

TEST_F(AboutBoxObjects, FiftyShowingsHoldNoMoreGdiObjectsThanOne) {
    ShowTheBox(1);
    const int first = GdiObjectsHeld();
    if (first == 0)
        GTEST_SKIP() << "not counted: this system's GetGuiResources counts no GDI objects "
                        "(Wine answers 0)";
    ShowTheBox(50);
    const int after = GdiObjectsHeld();
    // A box that kept one object would leave fifty; what the system holds
    // for a while of its own (a cached brush or device context) comes and
    // goes.
    EXPECT_LT(after - first, 5) << "GDI objects after one showing: " << first
                                << ", after 51: " << after;
}

} // namespace
