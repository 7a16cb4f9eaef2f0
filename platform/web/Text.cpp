// Text drawn and measured by the page's canvas, in the layout's faces with
// the fallbacks CssFont adds.

#include "platform/Text.h"
#include "platform/web/WebFont.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// The string is allocated on the program's heap and belongs to the caller, which must free it.
EM_JS(char*, CssFontOf, (const char* AName, int APixels, bool ABold),
      { return KobbletPage.newString(KobbletPage.cssFont(UTF8ToString(AName), APixels, ABold)); });

// Width, ascent and line height of AText in AFont; false without a page.
EM_JS(bool, Measure, (const char* AFont, const char* AText, int* AInto), {
    var m = KobbletPage.measure(UTF8ToString(AFont), UTF8ToString(AText));
    if (!m)
        return false;
    HEAP32[AInto >> 2] = m.width;
    HEAP32[(AInto >> 2) + 1] = m.ascent;
    HEAP32[(AInto >> 2) + 2] = m.height;
    return true;
});

// AInto is a byte address, and the shift turns it into an index of 32-bit words. The subarray is a
// view, not a copy, so the page writes straight into the caller's buffer, which must already hold
// AWidth * AHeight words: 50 for a 10 by 5 text.
EM_JS(bool, Render,
      (const char* AFont, const char* AText, const char* ABackground, const char* AColor,
       bool AUnderline, int AWidth, int AHeight, std::uint32_t* AInto),
      {
          return KobbletPage.renderText(
              UTF8ToString(AFont), UTF8ToString(AText), UTF8ToString(ABackground),
              UTF8ToString(AColor), AUnderline, AWidth, AHeight,
              HEAPU32.subarray(AInto >> 2, (AInto >> 2) + AWidth * AHeight));
      });

struct TMetrics {
    int Width = 0, Ascent = 0, Height = 0;
};

// AFont is a CSS font as CssFont makes it, not a bare face name. The three numbers come back in
// the order of TMetrics's fields.
TMetrics MetricsOf(const std::string& AFont, const std::string& AText) {
    int into[3] = {};
    if (!Measure(AFont.c_str(), AText.c_str(), into))
        throw std::runtime_error("text is drawn by the browser's canvas, and this page has none");
    return {into[0], into[1], into[2]};
}

} // namespace

std::string CssFont(const TFont& AFont) {
    char* css = CssFontOf(AFont.Name.c_str(), FontPixelHeight(AFont), AFont.Bold);
    // Copied before the page's string is freed.
    std::string font = css;
    std::free(css);
    return font;
}

std::string CssColor(TColor AColor) {
    // Seven characters and the closing zero: red 60, green 60, blue 120 gives "#3c3c78".
    char css[8];
    std::snprintf(css, sizeof css, "#%02x%02x%02x", unsigned(GetRValue(AColor)),
                  unsigned(GetGValue(AColor)), unsigned(GetBValue(AColor)));
    return css;
}

int MeasureTextWidth(const TFont& AFont, const std::string& AText) {
    return MetricsOf(CssFont(AFont), AText).Width;
}

int MeasureTextHeight(const TFont& AFont) {
    // Only the line height is wanted, so no text is needed to measure it.
    return MetricsOf(CssFont(AFont), "").Height;
}

TPixels RenderText(const TFont& AFont, const std::string& AText, TColor ABackground) {
    const std::string font = CssFont(AFont);
    // The CSS font is made once and serves both measuring and drawing, so the two agree.
    const TMetrics metrics = MetricsOf(font, AText);
    TPixels pixels;
    // Empty text still gives a picture of at least one pixel each way, though MeasureTextWidth may
    // report 0 for it.
    pixels.Width = std::max(1, metrics.Width);
    pixels.Height = std::max(1, metrics.Height);
    // Sized before the call, since the page fills this memory in place.
    pixels.Data.resize(std::size_t(pixels.Width) * std::size_t(pixels.Height));
    Render(font.c_str(), AText.c_str(), CssColor(ABackground).c_str(),
           CssColor(AFont.Color).c_str(), AFont.Underline, pixels.Width, pixels.Height,
           pixels.Data.data());
    return pixels;
}

// A browser falls back on faces of its own, and says nothing of them.
std::string MissingGlyphs(const std::string&) {
    return "";
}
// MissingGlyphs reports nothing here, so there is nothing to advise.
std::string MissingGlyphsAdvice() {
    return "";
}
