// Text drawn and measured with GDI. A font the system lacks glyphs for (the
// Latin fonts the layouts name have no Chinese) draws the text's Chinese
// runs in a CJK font Windows has.

#include "platform/Text.h"
#include "platform/win32/Wide.h"
#include "platform/win32/WinText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Outline faces only, so that every text gets the height it asks for: the
// name of a bitmap face is asked for as its outline twin, which Windows
// ships beside it ("MS Sans Serif" has a few sizes, the largest 20 pixels).
std::wstring OutlineFace(const std::string& AName) {
    return AName == "MS Sans Serif" ? L"Microsoft Sans Serif" : Wide(AName);
}

HFONT NewFont(const TFont& AFont, const wchar_t* AFace, int AScale) {
    return CreateFontW(-FontPixelHeight(AFont) * AScale, 0, 0, 0, AFont.Bold ? FW_BOLD : FW_NORMAL,
                       FALSE, AFont.Underline, FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, AFace);
}

// A memory device context with the font's two faces, at AScale device
// pixels to the picture's one, for one measurement or drawing.
class TTextContext {
public:
    TTextContext(const TFont& AFont, int AScale)
        : FDc(CreateCompatibleDC(nullptr)),
          FLatin(NewFont(AFont, OutlineFace(AFont.Name).c_str(), AScale)),
          FCjk(NewFont(AFont, Wide(kChineseFace).c_str(), AScale)) {
        FOld = SelectObject(FDc, FLatin);
    }
    ~TTextContext() {
        SelectObject(FDc, FOld);
        DeleteObject(FLatin);
        DeleteObject(FCjk);
        DeleteDC(FDc);
    }
    TTextContext(const TTextContext&) = delete;
    TTextContext& operator=(const TTextContext&) = delete;

    HDC Dc() const { return FDc; }
    // Runs of the text, each with the face that draws it.
    struct TRun {
        std::wstring Text;
        HFONT Font;
    };
    std::vector<TRun> Runs(const std::wstring& AText) const {
        std::vector<TRun> runs;
        for (wchar_t c : AText) {
            HFONT font = c < 0x2E80 ? FLatin : FCjk;
            if (runs.empty() || runs.back().Font != font)
                runs.push_back({{}, font});
            runs.back().Text += c;
        }
        return runs;
    }
    int Width(const TRun& ARun) const {
        SelectObject(FDc, ARun.Font);
        SIZE size{};
        GetTextExtentPoint32W(FDc, ARun.Text.c_str(), int(ARun.Text.size()), &size);
        return size.cx;
    }
    int Width(const std::wstring& AText) const {
        int width = 0;
        for (const TRun& run : Runs(AText))
            width += Width(run);
        return width;
    }
    int Height() const {
        int height = 0;
        for (HFONT font : {FLatin, FCjk}) {
            SelectObject(FDc, font);
            TEXTMETRICW metrics{};
            GetTextMetricsW(FDc, &metrics);
            height = std::max(height, int(metrics.tmHeight));
        }
        return height;
    }
    int Ascent(HFONT AFont) const {
        SelectObject(FDc, AFont);
        TEXTMETRICW metrics{};
        GetTextMetricsW(FDc, &metrics);
        return metrics.tmAscent;
    }
    HFONT Latin() const { return FLatin; }
    HFONT Cjk() const { return FCjk; }

private:
    HDC FDc;
    HFONT FLatin, FCjk;
    HGDIOBJ FOld;
};

// Making a font costs the system a search through its faces, so the few
// fonts the game draws with are kept, with their device context.
const TTextContext& ContextFor(const TFont& AFont, int AScale = 1) {
    struct TKept {
        TFont Font;
        int Scale;
        std::unique_ptr<TTextContext> Context;
    };
    static std::vector<TKept> kept;
    TFont key = AFont;
    key.Color = 0; // the colour is the drawing's, not the font's
    for (const TKept& k : kept)
        if (k.Font == key && k.Scale == AScale)
            return *k.Context;
    constexpr std::size_t kKeptFonts = 8;
    if (kept.size() >= kKeptFonts)
        kept.erase(kept.begin());
    kept.push_back({key, AScale, std::make_unique<TTextContext>(key, AScale)});
    return *kept.back().Context;
}

// Draws the text's runs on ADc in the font's colour, transparently, the
// text's origin at X, Y (its top left): every run on the same baseline, the
// taller face's ascent.
void DrawRuns(HDC ADc, const TTextContext& AText, const std::wstring& AWide, const TFont& AFont,
              int X, int Y) {
    SetBkMode(ADc, TRANSPARENT);
    SetTextColor(ADc, Colorref(AFont.Color));
    const int baseline = std::max(AText.Ascent(AText.Latin()), AText.Ascent(AText.Cjk()));
    const UINT oldAlign = SetTextAlign(ADc, TA_BASELINE | TA_LEFT);
    for (const auto& run : AText.Runs(AWide)) {
        HGDIOBJ old = SelectObject(ADc, run.Font);
        TextOutW(ADc, X, Y + baseline, run.Text.c_str(), int(run.Text.size()));
        SelectObject(ADc, old);
        X += AText.Width(run);
    }
    SetTextAlign(ADc, oldAlign);
}

} // namespace

int MeasureTextWidth(const TFont& AFont, const std::string& AText) {
    return ContextFor(AFont).Width(Wide(AText));
}

int MeasureTextHeight(const TFont& AFont) {
    return ContextFor(AFont).Height();
}

TPixels RenderText(const TFont& AFont, const std::string& AText, TColor ABackground) {
    const TTextContext& text = ContextFor(AFont);
    const std::wstring wide = Wide(AText);
    const int width = std::max(1, text.Width(wide)), height = std::max(1, text.Height());

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as the canvas keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(text.Dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    TPixels pixels;
    pixels.Width = width;
    pixels.Height = height;
    pixels.Data.assign(std::size_t(width) * std::size_t(height), TCanvas::ToPixel(ABackground));
    if (!bitmap || !bits)
        return pixels;
    HGDIOBJ old = SelectObject(text.Dc(), bitmap);
    RECT all{0, 0, width, height};
    HBRUSH background = CreateSolidBrush(Colorref(ABackground));
    FillRect(text.Dc(), &all, background);
    DeleteObject(background);
    DrawRuns(text.Dc(), text, wide, AFont, 0, 0);
    GdiFlush();
    // GDI leaves the unused byte 0; the canvas's pixels are opaque.
    const auto* from = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.Data.size(); ++i)
        pixels.Data[i] = from[i] | 0xFF000000u;
    SelectObject(text.Dc(), old);
    DeleteObject(bitmap);
    return pixels;
}

// Windows links a CJK face behind every face it has, and says nothing of it.
std::string MissingGlyphs(const std::string&) {
    return "";
}
std::string MissingGlyphsAdvice() {
    return "";
}

void DrawTextRunAgain(HDC ADc, const TTextRun& ARun, int AScale) {
    const RECT box{ARun.Box.Left * AScale, ARun.Box.Top * AScale, ARun.Box.Right * AScale,
                   ARun.Box.Bottom * AScale};
    const int saved = SaveDC(ADc);
    IntersectClipRect(ADc, box.left, box.top, box.right, box.bottom);
    HBRUSH background = CreateSolidBrush(Colorref(ARun.Background));
    FillRect(ADc, &box, background);
    DeleteObject(background);
    DrawRuns(ADc, ContextFor(ARun.Font, AScale), Wide(ARun.Text), ARun.Font, box.left, box.top);
    RestoreDC(ADc, saved);
}
