// The floor of the Windows benchmarks: the least a program can do to show
// the game's window, a menu bar with its four entries, a status bar and a
// 256 x 336 picture, and to do a game's work a tick but the game's rules. It
// ticks through the platform's own 1 ms clock, the game's (one tick handled
// at a time, periods that run out meanwhile merged into it), moves a piece
// of four cells down the well a row a tick, repainting only the cells that
// changed, and ends its game after as many ticks as the game's last (the
// runner tells it how many), so that it is started again as often: its
// clock stopped and started, the well cleared and shown whole.
//   kobblet_floor.exe [ticks a game]

#include "bench/windows/Probe.h"
#include "platform/SystemTimer.h"
#include "platform/win32/WinForms.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 256, kHeight = 336, kCell = 16;
constexpr int kColumns = 14, kRows = 18; // the well's interior, from cell (1, 2)
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kPieceColour = 0xFF3060C0;
// The piece: a T of four cells in its 3 x 3 box.
constexpr int kPiece[4][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}};

HWND gImage = nullptr;
std::vector<std::uint32_t> gPixels(kWidth* kHeight, kWhite);
std::unique_ptr<TSystemTimer> gClock;
int gRow = 0;
long gTicksLeft = 0, gGameLength = 62;
bool gOver = false;

void FillCell(int ACol, int ARow, std::uint32_t AColour) {
    const int x0 = (ACol + 1) * kCell, y0 = (ARow + 2) * kCell;
    for (int y = y0; y < y0 + kCell; ++y)
        std::fill_n(&gPixels[std::size_t(y * kWidth + x0)], kCell, AColour);
}

void Piece(std::uint32_t AColour) {
    for (const auto& cell : kPiece)
        FillCell(6 + cell[0], gRow + cell[1], AColour);
}

void Invalidate(int ALeft, int ATop, int ARight, int ABottom) {
    RECT r{ALeft, ATop, ARight, ABottom};
    InvalidateRect(gImage, &r, FALSE);
}

void Tick() {
    Piece(kWhite);
    const int was = gRow;
    gRow = gRow + 1 >= kRows - 1 ? 0 : gRow + 1;
    Piece(kPieceColour);
    const int top = std::min(was, gRow), bottom = std::max(was, gRow) + 2;
    Invalidate(7 * kCell, (top + 2) * kCell, 10 * kCell, (bottom + 2) * kCell);
    if (--gTicksLeft <= 0) {
        gClock->Stop();
        gOver = true;
    }
}

// A new game: the well cleared and shown whole, the clock started again.
void NewGame() {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            FillCell(col, row, kWhite);
    Invalidate(kCell, 2 * kCell, (kColumns + 1) * kCell, (kRows + 2) * kCell);
    gRow = 0;
    gTicksLeft = gGameLength;
    gOver = false;
    Piece(kPieceColour);
    gClock->Start(1);
}

// Copies only the invalid rows and columns, as the game's image does.
LRESULT CALLBACK ImageProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
    if (AMessage == WM_ERASEBKGND)
        return 1;
    if (AMessage != WM_PAINT)
        return DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(AWindow, &paint);
    const int top = std::clamp(int(paint.rcPaint.top), 0, kHeight);
    const int bottom = std::clamp(int(paint.rcPaint.bottom), top, kHeight);
    const int left = std::clamp(int(paint.rcPaint.left), 0, kWidth);
    const int right = std::clamp(int(paint.rcPaint.right), left, kWidth);
    if (bottom > top && right > left) {
        BITMAPINFO info{};
        info.bmiHeader = {
            sizeof info.bmiHeader, kWidth, -(bottom - top), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        StretchDIBits(dc, left, top, right - left, bottom - top, left, 0, right - left,
                      bottom - top, &gPixels[std::size_t(top * kWidth)], &info, DIB_RGB_COLORS,
                      SRCCOPY);
    }
    EndPaint(AWindow, &paint);
    return 0;
}

LRESULT CALLBACK WindowProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
    if (AMessage == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
}

} // namespace

int main(int argc, char** argv) {
    StartProbe(TimerTickMessage());
    if (argc > 1)
        gGameLength = std::max(1L, std::atol(argv[1]));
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
    HWND window =
        CreateWindowExW(0, L"Floor", L"Floor",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                        100, 100, 264, 406, nullptr, bar, type.hInstance, nullptr);
    gImage = CreateWindowExW(0, L"FloorImage", L"", WS_CHILD | WS_VISIBLE, 1, 1, kWidth, kHeight,
                             window, nullptr, type.hInstance, nullptr);
    CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                    WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 343, 258, 19,
                    window, nullptr, type.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    gClock = NewSystemTimer(Tick);
    TBenchHooks hooks;
    hooks.Start = [] {};
    hooks.FastestSpeed = [] { NewGame(); };
    hooks.Pause = [] { gClock->Stop(); };
    hooks.KeepPlaying = [] {
        if (!gOver)
            return false;
        NewGame();
        return true;
    };
    const int result = RunBench(window, hooks);
    gClock.reset();
    return result;
}
