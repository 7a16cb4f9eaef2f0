// The floor of the Windows benchmarks: the least a program can do to show
// the game's window, a menu bar with its four entries, a status bar and a
// 256 x 336 picture, with a 1 ms clock that moves one 16 x 16 block a tick
// through the same multimedia timer posting to the window, and paints only
// the cells that changed.

#include "bench/windows/Probe.h"

#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

namespace {

constexpr UINT kTick = WM_APP + 1;
constexpr int kWidth = 256, kHeight = 336, kCell = 16;
HWND gWindow = nullptr, gImage = nullptr;
std::vector<std::uint32_t> gPixels(kWidth* kHeight, 0xFFFFFFFF);
MMRESULT gClock = 0;
int gBlock = 0;

void Fill(int ACell, std::uint32_t AColour) {
    const int x0 = (ACell % 14 + 1) * kCell, y0 = (ACell / 14 % 18 + 2) * kCell;
    for (int y = y0; y < y0 + kCell; ++y)
        for (int x = x0; x < x0 + kCell; ++x)
            gPixels[y * kWidth + x] = AColour;
    RECT r{x0, y0, x0 + kCell, y0 + kCell};
    InvalidateRect(gImage, &r, FALSE);
}

void CALLBACK Fire(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    PostMessageW(gWindow, kTick, 0, 0);
}

LRESULT CALLBACK ImageProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
    if (AMessage != WM_PAINT)
        return DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(AWindow, &paint);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, gPixels.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
    EndPaint(AWindow, &paint);
    return 0;
}

LRESULT CALLBACK WindowProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
    if (AMessage == kTick) {
        Fill(gBlock, 0xFFFFFFFF);
        gBlock = (gBlock + 1) % (14 * 18);
        Fill(gBlock, 0xFF3060C0);
        return 0;
    }
    if (AMessage == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
}

} // namespace

int main() {
    StartProbe(kTick);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW type{};
    type.lpfnWndProc = WindowProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    type.lpszClassName = L"Floor";
    RegisterClassW(&type);
    type.lpfnWndProc = ImageProc;
    type.lpszClassName = L"FloorImage";
    RegisterClassW(&type);
    HMENU bar = CreateMenu();
    for (const wchar_t* title : {L"游戏", L"设置"}) {
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 1, L"开始");
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), title);
    }
    AppendMenuW(bar, MF_STRING, 2, L"关于");
    AppendMenuW(bar, MF_STRING, 3, L"退出");
    gWindow =
        CreateWindowExW(0, L"Floor", L"Floor",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                        100, 100, 264, 406, nullptr, bar, type.hInstance, nullptr);
    gImage = CreateWindowExW(0, L"FloorImage", L"", WS_CHILD | WS_VISIBLE, 1, 1, kWidth, kHeight,
                             gWindow, nullptr, type.hInstance, nullptr);
    CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                    WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 343, 258, 19,
                    gWindow, nullptr, type.hInstance, nullptr);
    ShowWindow(gWindow, SW_SHOW);
    UpdateWindow(gWindow);
    TBenchHooks hooks;
    hooks.Start = [] {};
    hooks.FastestSpeed = [] {
        gClock = timeSetEvent(1, 1, Fire, 0, TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
    };
    hooks.Pause = [] { timeKillEvent(gClock); };
    hooks.KeepPlaying = [] {};
    return RunBench(gWindow, hooks);
}
