#include "platform/Graphics.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

// Pictures keep 96 pixels per inch, the resolution the layouts were made for,
// so a font size in points always means the same pixel height.
constexpr int kDotsPerMeter96 = 3780;
constexpr int kMaxChangeRects = 32;

std::set<int>& HiddenResources() {
    static std::set<int> hidden;
    return hidden;
}

QRgb ToRgb(TColor AColor) {
    return qRgb(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}

TColor FromRgb(QRgb APixel) {
    return RGB(qRed(APixel), qGreen(APixel), qBlue(APixel));
}

QColor ToQColor(TColor AColor) {
    return QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}

QImage NewImage(int AWidth, int AHeight) {
    QImage image(std::max(AWidth, 0), std::max(AHeight, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    return image;
}

TRect Union(const TRect& A, const TRect& B) {
    return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                std::max(A.Bottom, B.Bottom));
}

long Area(const TRect& A) {
    return long(A.Width()) * A.Height();
}

// Bounding box of the pixels a scanline operation changed.
struct TChangeBox {
    int Left = INT32_MAX, Top = INT32_MAX, Right = INT32_MIN, Bottom = INT32_MIN;
    void Add(int X, int Y) {
        Left = std::min(Left, X);
        Right = std::max(Right, X + 1);
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y + 1);
    }
    bool Empty() const { return Right <= Left; }
    TRect AsRect() const { return Rect(Left, Top, Right, Bottom); }
};

} // namespace

void seam::HideResource(int AId, bool AHidden) {
    if (AHidden)
        HiddenResources().insert(AId);
    else
        HiddenResources().erase(AId);
}

// --- TCanvas ---------------------------------------------------------------

TCanvas::TCanvas(QImage* AImage) : FImage(AImage) {}

TCanvas::~TCanvas() = default;

TRect TCanvas::Clip(const TRect& ARect) const {
    return Rect(std::max(ARect.Left, 0), std::max(ARect.Top, 0),
                std::min(ARect.Right, FImage->width()), std::min(ARect.Bottom, FImage->height()));
}

void TCanvas::Changed(const TRect& ARect) {
    bool first = FChanges.empty();
    // Neighbouring changes (a tile drawn pixel by pixel) grow one rectangle.
    if (!first) {
        TRect& last = FChanges.back();
        TRect merged = Union(last, ARect);
        if (Area(merged) <= Area(last) + Area(ARect)) {
            last = merged;
            return;
        }
    }
    if (FChanges.size() >= kMaxChangeRects) {
        TRect all = ARect;
        for (const TRect& r : FChanges)
            all = Union(all, r);
        FChanges.assign(1, all);
    } else {
        FChanges.push_back(ARect);
    }
    if (first && OnChange)
        OnChange();
}

std::vector<TRect> TCanvas::TakeChanges() {
    return std::exchange(FChanges, {});
}

void TCanvas::FillRect(const TRect& ARect) {
    TRect r = Clip(ARect);
    if (r.IsEmpty())
        return;
    const QRgb color = ToRgb(Brush.Color);
    TChangeBox box;
    for (int y = r.Top; y < r.Bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(FImage->scanLine(y));
        for (int x = r.Left; x < r.Right; ++x) {
            if (line[x] != color) {
                line[x] = color;
                box.Add(x, y);
            }
        }
    }
    if (!box.Empty())
        Changed(box.AsRect());
}

void TCanvas::CopyRect(const TRect& ADest, TCanvas& ASource, const TRect& ASourceRect) {
    // Same-sized rectangles copy pixel for pixel; the game never stretches.
    const int width = std::min(ADest.Width(), ASourceRect.Width());
    const int height = std::min(ADest.Height(), ASourceRect.Height());
    const QImage& source = *ASource.FImage;
    TChangeBox box;
    for (int dy = 0; dy < height; ++dy) {
        const int sy = ASourceRect.Top + dy, ty = ADest.Top + dy;
        if (sy < 0 || sy >= source.height() || ty < 0 || ty >= FImage->height())
            continue;
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        QRgb* to = reinterpret_cast<QRgb*>(FImage->scanLine(ty));
        for (int dx = 0; dx < width; ++dx) {
            const int sx = ASourceRect.Left + dx, tx = ADest.Left + dx;
            if (sx < 0 || sx >= source.width() || tx < 0 || tx >= FImage->width())
                continue;
            const QRgb pixel = from[sx] | 0xFF000000u;
            if (to[tx] != pixel) {
                to[tx] = pixel;
                box.Add(tx, ty);
            }
        }
    }
    if (!box.Empty())
        Changed(box.AsRect());
}

TColor TCanvas::GetPixel(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= FImage->width() || Y >= FImage->height())
        return clNone;
    return FromRgb(reinterpret_cast<const QRgb*>(FImage->constScanLine(Y))[X]);
}

void TCanvas::SetPixel(int X, int Y, TColor AColor) {
    if (X < 0 || Y < 0 || X >= FImage->width() || Y >= FImage->height())
        return;
    QRgb& pixel = reinterpret_cast<QRgb*>(FImage->scanLine(Y))[X];
    const QRgb color = ToRgb(AColor);
    if (pixel != color) {
        pixel = color;
        Changed(Rect(X, Y, X + 1, Y + 1));
    }
}

void TCanvas::MoveTo(int X, int Y) {
    FPenX = X;
    FPenY = Y;
}

void TCanvas::LineTo(int X, int Y) {
    // Bresenham from the pen position; the end point itself is not painted.
    int x = FPenX, y = FPenY;
    const int dx = std::abs(X - x), dy = -std::abs(Y - y);
    const int sx = x < X ? 1 : -1, sy = y < Y ? 1 : -1;
    int error = dx + dy;
    const TColor color = Pen.Color;
    while (x != X || y != Y) {
        SetPixel(x, y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    MoveTo(X, Y);
}

const QFont& TCanvas::CurrentFont() {
    if (!FQFont || FQFontName != Font.Name || FQFontSize != Font.Size) {
        FQFont = std::make_unique<QFont>(QString::fromStdString(Font.Name));
        // Points to pixels at 96 per inch, rounded as the classic desktop does.
        FQFont->setPixelSize(std::max(1, (Font.Size * 96 + 36) / 72));
        FQFontName = Font.Name;
        FQFontSize = Font.Size;
    }
    return *FQFont;
}

int TCanvas::TextWidth(const std::string& AText) {
    return QFontMetrics(CurrentFont(), FImage).horizontalAdvance(QString::fromStdString(AText));
}

int TCanvas::TextHeight(const std::string&) {
    return QFontMetrics(CurrentFont(), FImage).height();
}

void TCanvas::TextOut(int X, int Y, const std::string& AText) {
    const QString text = QString::fromStdString(AText);
    const QFont& font = CurrentFont();
    const QFontMetrics metrics(font, FImage);
    const TRect box = Clip(Rect(X, Y, X + metrics.horizontalAdvance(text), Y + metrics.height()));
    if (box.IsEmpty())
        return;
    // Paint on a copy of the box first, so that text painted over the same
    // text is no change.
    const QRect area(box.Left, box.Top, box.Width(), box.Height());
    const QImage before = FImage->copy(area);
    {
        QPainter painter(FImage);
        painter.fillRect(area, ToQColor(Brush.Color));
        painter.setFont(font);
        painter.setPen(ToQColor(Font.Color));
        painter.drawText(X, Y + metrics.ascent(), text);
    }
    TChangeBox changed;
    for (int y = 0; y < box.Height(); ++y) {
        const QRgb* old = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* now = reinterpret_cast<const QRgb*>(FImage->constScanLine(box.Top + y));
        for (int x = 0; x < box.Width(); ++x)
            if (old[x] != now[box.Left + x])
                changed.Add(box.Left + x, box.Top + y);
    }
    if (!changed.Empty())
        Changed(changed.AsRect());
}

// --- TBitmap ---------------------------------------------------------------

TBitmap::TBitmap()
    : FImage(std::make_unique<QImage>(NewImage(0, 0))),
      FCanvas(std::make_unique<TCanvas>(FImage.get())) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return FImage->width();
}

int TBitmap::Height() const {
    return FImage->height();
}

void TBitmap::Changed() {
    if (OnChange)
        OnChange(this);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    if (AWidth == Width() && AHeight == Height())
        return;
    QImage resized = NewImage(AWidth, AHeight);
    {
        QPainter painter(&resized);
        painter.drawImage(0, 0, *FImage);
    }
    *FImage = std::move(resized);
    Changed();
}

void TBitmap::Assign(const TBitmap& ASource) {
    if (&ASource == this)
        return;
    *FImage = ASource.FImage->copy();
    Changed();
}

void TBitmap::LoadFromResourceID(int AId) {
    const QString path = QStringLiteral(":/bitmaps/%1.bmp").arg(AId);
    QImage loaded;
    if (HiddenResources().count(AId) == 0 && QFile::exists(path))
        loaded.load(path, "BMP");
    if (loaded.isNull())
        throw EResNotFound("Resource " + std::to_string(AId) + " not found");
    loaded = loaded.convertToFormat(QImage::Format_RGB32);
    loaded.setDotsPerMeterX(kDotsPerMeter96);
    loaded.setDotsPerMeterY(kDotsPerMeter96);
    *FImage = std::move(loaded);
    Changed();
}

// --- TPicture --------------------------------------------------------------

TPicture::TPicture() : FBitmap(std::make_unique<TBitmap>()) {
    FBitmap->OnChange = [this](TObject*) {
        if (OnChange)
            OnChange(this);
    };
}

TPicture::~TPicture() = default;

void TPicture::Assign(const TBitmap& ASource) {
    FBitmap->Assign(ASource);
}
