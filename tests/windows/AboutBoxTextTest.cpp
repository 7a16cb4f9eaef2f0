// The about box as Windows draws it, at whatever scale the screen has (the
// tests run at 96 dpi, and again at 192: tests/windows/at-dpi.sh): each
// label shows its whole caption, the icon is its picture at the screen's
// scale, and the key help's arrows are full-size glyphs, not the 1 or 2
// pixel slivers of the form's Latin face.

#include "platform/win32/WinForms.h"
#include "tests/support/Window.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The box's visible child windows of a class.
std::vector<HWND> ChildrenOf(HWND AWindow, const wchar_t* AClass) {
    struct TFind {
        const wchar_t* Class;
        std::vector<HWND> Found;
    } find{AClass, {}};
    EnumChildWindows(
        AWindow,
        [](HWND AChild, LPARAM AFind) {
            auto& find = *reinterpret_cast<TFind*>(AFind);
            wchar_t name[16] = {};
            GetClassNameW(AChild, name, 16);
            if (lstrcmpiW(name, find.Class) == 0 && IsWindowVisible(AChild))
                find.Found.push_back(AChild);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

std::wstring TextOf(HWND AWindow) {
    std::wstring text(std::size_t(GetWindowTextLengthW(AWindow)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(AWindow, text.data(), int(text.size()))));
    return text;
}

std::string Narrow(const std::wstring& AText) {
    std::string text(std::size_t(WideCharToMultiByte(CP_UTF8, 0, AText.c_str(), -1, nullptr, 0,
                                                     nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, AText.c_str(), -1, text.data(), int(text.size()), nullptr,
                        nullptr);
    text.pop_back();
    return text;
}

// The box drawn at the screen's scale: 1 at 96 dpi, 2 at 192.
int ScaleOf(HWND AWindow) {
    HDC dc = GetDC(AWindow);
    const int scale = std::max(1, GetDeviceCaps(dc, LOGPIXELSY) / 96);
    ReleaseDC(AWindow, dc);
    return scale;
}

// The edit box's client area as drawn, one COLORREF a pixel.
struct TShown {
    int Width = 0, Height = 0;
    std::vector<COLORREF> Pixels;
    // Ink: visibly darker than the white of the box. A one-pixel stroke
    // that falls between two columns is drawn smoothed as two light ones.
    bool Inked(int X, int Y) const {
        if (X < 0 || Y < 0 || X >= Width || Y >= Height)
            return false;
        const COLORREF c = Pixels[std::size_t(Y) * Width + X];
        return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3 < 240;
    }
};

TShown Shown(HWND AEdit) {
    RECT client;
    GetClientRect(AEdit, &client);
    TShown shown{client.right, client.bottom, {}};
    HDC screen = GetDC(AEdit);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, shown.Width, shown.Height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shown.Width, shown.Height, screen, 0, 0, SRCCOPY);
    for (int y = 0; y < shown.Height; ++y)
        for (int x = 0; x < shown.Width; ++x)
            shown.Pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(AEdit, screen);
    return shown;
}

using AboutBoxText = WindowTest;

HWND BoxOf(AboutBox& ABox) {
    return static_cast<HWND>(NativeWindow(ABox));
}

// ↑ and ↓ at least 3 pixels wide and 9 tall; ← and → a head at least 3 tall
// on a shaft at least 7 long (a face's ← is wide and short).
TEST_F(AboutBoxText, ItsKeyHelpsArrowsAreFullSize) {
    WithAboutBox(*window, [](AboutBox& ABox) {
        const std::vector<HWND> edits = ChildrenOf(BoxOf(ABox), L"Edit");
        ASSERT_EQ(edits.size(), 1u);
        HWND edit = edits[0];
        UpdateWindow(edit);
        const TShown shown = Shown(edit);
        const std::wstring text = TextOf(edit);
        const int length = int(text.size());
        HDC dc = GetDC(edit);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(edit, dc);
        int arrows = 0;
        for (int at = 0; at < length; ++at) {
            const wchar_t c = text[std::size_t(at)];
            if (c < 0x2190 || c > 0x2193)
                continue;
            ++arrows;
            const LRESULT from = SendMessageW(edit, EM_POSFROMCHAR, WPARAM(at), 0);
            const LRESULT to = SendMessageW(edit, EM_POSFROMCHAR, WPARAM(at + 1), 0);
            const int left = short(LOWORD(from)), top = short(HIWORD(from));
            const int right = short(LOWORD(to));
            int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
            for (int y = top; y < top + metrics.tmHeight; ++y)
                for (int x = left; x < right; ++x)
                    if (shown.Inked(x, y)) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            const int wide = x1 - x0 + 1, tall = y1 - y0 + 1;
            const bool upright = c == 0x2191 || c == 0x2193;
            const int scale = ScaleOf(edit);
            EXPECT_GE(upright ? tall : wide, (upright ? 9 : 7) * scale)
                << "arrow U+" << std::hex << int(c) << std::dec << ": ink " << wide << " x "
                << tall;
            EXPECT_GE(upright ? wide : tall, 3 * scale)
                << "arrow U+" << std::hex << int(c) << std::dec << ": ink " << wide << " x "
                << tall;
        }
        EXPECT_EQ(arrows, 4);
    });
}

// A static control wraps a caption wider than itself onto a line it does not
// show: every label is at least as wide as its caption in its font.
TEST_F(AboutBoxText, EachLabelShowsItsWholeCaption) {
    WithAboutBox(*window, [](AboutBox& ABox) {
        int labels = 0;
        for (HWND label : ChildrenOf(BoxOf(ABox), L"Static")) {
            const std::wstring caption = TextOf(label);
            if (caption.empty())
                continue;
            ++labels;
            RECT client, text{0, 0, 0, 0};
            GetClientRect(label, &client);
            HDC dc = GetDC(label);
            HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
            DrawTextW(dc, caption.c_str(), int(caption.size()), &text,
                      DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, old);
            ReleaseDC(label, dc);
            EXPECT_GE(client.right, text.right) << Narrow(caption) << " is cut off";
        }
        EXPECT_EQ(labels, 6) << "the title, the version, two captions and two links";
    });
}

// The icon is the program's 32 x 32 picture at the screen's scale.
TEST_F(AboutBoxText, ItsIconIsThePictureAtTheScreensScale) {
    WithAboutBox(*window, [](AboutBox& ABox) {
        HWND box = BoxOf(ABox);
        HICON shown = nullptr;
        for (HWND label : ChildrenOf(box, L"Static"))
            if (HICON icon = reinterpret_cast<HICON>(SendMessageW(label, STM_GETICON, 0, 0)))
                shown = icon;
        ASSERT_NE(shown, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(shown, &info));
        BITMAP mask{};
        GetObjectW(info.hbmMask, sizeof mask, &mask);
        DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        EXPECT_EQ(mask.bmWidth, 32 * ScaleOf(box));
    });
}

} // namespace
