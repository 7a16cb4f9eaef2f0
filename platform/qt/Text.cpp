// Text drawn and measured with Qt's fonts and painter.

#include "platform/Text.h"
#include "platform/qt/QtFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace {

// Pictures keep 96 pixels per inch, the resolution the layouts were made for,
// so a font size in points always means the same pixel height.
constexpr int kDotsPerMeter96 = 3780;

} // namespace

QFont QtFont(const TFont& AFont) {
    QFont font(QString::fromStdString(AFont.Name));
    // The size is set in pixels, so Qt does not convert points by the screen's own resolution.
    font.setPixelSize(FontPixelHeight(AFont));
    font.setBold(AFont.Bold);
    font.setUnderline(AFont.Underline);
    return font;
}

namespace {

// Metrics as they are on a 96 dpi picture, whatever the screen.
QImage& Reference() {
    // Built on the first call and then shared by the measuring functions and RenderText. One pixel
    // is enough, since only its resolution counts: 96 / 0.0254 is about 3780 dots per metre.
    static QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeter96);
        image.setDotsPerMeterY(kDotsPerMeter96);
        return image;
    }();
    return reference;
}

} // namespace

// The advance is where following text would start, not the extent of the ink; empty text gives 0.
int MeasureTextWidth(const TFont& AFont, const std::string& AText) {
    return QFontMetrics(QtFont(AFont), &Reference())
        .horizontalAdvance(QString::fromStdString(AText));
}

int MeasureTextHeight(const TFont& AFont) {
    return QFontMetrics(QtFont(AFont), &Reference()).height();
}

// Measures first, because the image's size must be known before there is an image to paint on.
TPixels RenderText(const TFont& AFont, const std::string& AText, TColor ABackground) {
    const QString text = QString::fromStdString(AText);
    const QFont font = QtFont(AFont);
    const QFontMetrics metrics(font, &Reference());
    // Empty text has an advance of 0, and an image without width could not be painted on, so it
    // becomes one column of background.
    QImage image(std::max(1, metrics.horizontalAdvance(text)), metrics.height(),
                 QImage::Format_RGB32);
    // The same resolution as the reference image, so the drawn text fits the size just measured.
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(QtColor(ABackground));
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QtColor(AFont.Color));
        // Qt takes y as the baseline, so the ascent puts the top of the line at row 0.
        painter.drawText(0, metrics.ascent(), text);
    }
    TPixels pixels;
    pixels.Width = image.width();
    pixels.Height = image.height();
    pixels.Data.resize(std::size_t(pixels.Width) * std::size_t(pixels.Height));
    // Format_RGB32 holds one 32-bit word a pixel, so a row of 10 pixels copies 40 bytes.
    for (int y = 0; y < pixels.Height; ++y)
        std::memcpy(pixels.Line(y), image.constScanLine(y),
                    std::size_t(pixels.Width) * sizeof(std::uint32_t));
    return pixels;
}

std::string MissingGlyphs(const std::string& AText) {
    QString missing;
    // Whole code points are tested, so a character outside the basic plane is looked up once, not
    // as two surrogates. Spaces and characters already found missing are skipped, which lists each
    // missing one once, in order of first appearance.
    for (const char32_t c : QString::fromStdString(AText).toUcs4()) {
        if (c == U' ' || missing.contains(QString::fromUcs4(&c, 1)))
            continue;
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* glyphs = FcCharSetCreate();
        FcCharSetAddChar(glyphs, FcChar32(c));
        // The pattern keeps its own hold on the set, so both are released below.
        FcPatternAddCharSet(pattern, FC_CHARSET, glyphs);
        FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* faces = FcFontList(nullptr, pattern, family);
        // No installed face covers the character.
        if (!faces || faces->nfont == 0)
            missing += QString::fromUcs4(&c, 1);
        if (faces)
            FcFontSetDestroy(faces);
        FcObjectSetDestroy(family);
        FcCharSetDestroy(glyphs);
        FcPatternDestroy(pattern);
    }
    return missing.toStdString();
}

// Debian's face of the menu's Chinese; any CJK face does as well.
std::string MissingGlyphsAdvice() {
    return "the package fonts-wqy-microhei brings them";
}
