#pragma once
// Pictures the game draws into: a bitmap, its canvas and a picture holder.
// Pixels live in memory of our own and every operation but text is written
// here, the same on every system; text is drawn by the system (Text.h).

#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A picture's pixels, row by row from the top, each 0xAARRGGBB with alpha
// 0xFF: the layout of a 32-bit top-down device-independent bitmap.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Data;

    std::uint32_t* Line(int Y) { return Data.data() + std::ptrdiff_t(Y) * Width; }
    const std::uint32_t* Line(int Y) const { return Data.data() + std::ptrdiff_t(Y) * Width; }
};

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TColor Color = clBlack;
};

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;   // points, at 96 pixels per inch
    int Height = 0; // pixels; when set, it decides instead of Size
    TColor Color = clWindowText;
    bool Bold = false;
    bool Underline = false;

    bool operator==(const TFont&) const = default;
};

// A text the canvas drew that its picture still shows whole: a screen that
// shows the picture enlarged draws it again at its own resolution instead
// of enlarging its pixels. Box is where TextOut put it, unclipped, its top
// left the text's origin.
struct TTextRun {
    TRect Box;
    std::string Text;
    TFont Font;
    TColor Background = clWhite;

    bool operator==(const TTextRun&) const = default;
};

// Draws on the pixels of one image. Fill, copy and pixel operations work on
// scanlines; text is drawn by the system and copied in. Every operation clips to
// the image, and the canvas remembers which rectangles it really changed:
// painting a pixel with the value it already holds is no change.
class TCanvas {
public:
    explicit TCanvas(TPixels* AImage);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TPen Pen;
    TFont Font;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    void FillRect(const TRect& ARect);
    void CopyRect(const TRect& ADest, const TCanvas& ASource, const TRect& ASourceRect);
    // The same, leaving the pixels under source pixels of colour ATransparent
    // as they are.
    void CopyRect(const TRect& ADest, const TCanvas& ASource, const TRect& ASourceRect,
                  TColor ATransparent);
    TColor GetPixel(int X, int Y) const {
        if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
            return clNone;
        return FromPixel(Line(Y)[X]);
    }
    void SetPixel(int X, int Y, TColor AColor) {
        if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
            return;
        std::uint32_t& pixel = Line(Y)[X];
        const std::uint32_t color = ToPixel(AColor);
        if (pixel == color)
            return;
        pixel = color;
        Changed(X, Y);
    }
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    // The top left of the text's first character cell lands on (X, Y), over a
    // box of the brush colour as wide as the text and as high as the font.
    void TextOut(int X, int Y, const std::string& AText);
    int TextWidth(const std::string& AText);
    int TextHeight(const std::string& AText);

    // Fired when the canvas gets its first change since the last TakeChanges.
    std::function<void()> OnChange;
    // The rectangles changed since the last call, merged where they touch.
    std::vector<TRect> TakeChanges();
    // The same into AInto, whose storage is swapped in, so that a caller
    // that keeps its vector allocates nothing.
    void TakeChanges(std::vector<TRect>& AInto);
    bool HasChanges() const { return !FChanges.empty(); }

    // Called by the owner after its image was replaced or resized.
    void ImageReplaced();

    // The texts the picture still shows whole, oldest first: any later
    // change of a pixel in a text's box takes the text off this list.
    const std::vector<TTextRun>& TextRuns() const { return FTextRuns; }
    // Counts the changes of that list, so that a viewer sees when to look.
    std::uint64_t TextRunsVersion() const { return FTextRunsVersion; }

private:
    std::uint32_t* Line(int Y) const {
        return reinterpret_cast<std::uint32_t*>(FBits + std::ptrdiff_t(Y) * FStride);
    }

public:
    // Pixels are stored 0xAARRGGBB; colours are 0x00BBGGRR.
    static std::uint32_t ToPixel(TColor AColor) {
        return 0xFF000000u | ((AColor & 0xFF) << 16) | (AColor & 0xFF00) | ((AColor >> 16) & 0xFF);
    }
    static TColor FromPixel(std::uint32_t APixel) {
        return ((APixel >> 16) & 0xFF) | (APixel & 0xFF00) | ((APixel & 0xFF) << 16);
    }

private:
    TRect Clip(const TRect& ARect) const;
    // Where a copy of ASourceRect of ASource to ADest lands, clipped to both.
    TRect CopyArea(const TRect& ADest, const TCanvas& ASource, const TRect& ASourceRect) const;
    // Records a changed rectangle. Most pixels of a tile drawn pixel by pixel
    // fall into the rectangle its first pixels grew, which is nothing new.
    void Changed(const TRect& ARect) {
        if (!FTextRuns.empty())
            DropTextRunsUnder(ARect);
        if (FChanges.empty() || !FChanges.back().Contains(ARect))
            AddChange(ARect);
    }
    // The same for one pixel, without building its rectangle when the pixel
    // is nothing new.
    void Changed(int X, int Y) {
        if (!FTextRuns.empty())
            DropTextRunsUnder(Rect(X, Y, X + 1, Y + 1));
        if (FChanges.empty() || !FChanges.back().Contains(X, Y))
            AddChange(Rect(X, Y, X + 1, Y + 1));
    }
    void AddChange(const TRect& ARect);
    void DropTextRunsUnder(const TRect& ARect);
    void KeepTextRun(TTextRun ARun);

    TPixels* FImage;
    // The image's pixels, read once per replacement rather than per pixel.
    unsigned char* FBits = nullptr;
    std::ptrdiff_t FStride = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FPenX = 0;
    int FPenY = 0;
    std::vector<TRect> FChanges;
    std::vector<TTextRun> FTextRuns;
    std::uint64_t FTextRunsVersion = 0;
    // Text over an opaque box looks the same wherever it is drawn, so the
    // last few renderings are kept; the score is written on every tick.
    struct TRenderedText;
    const TRenderedText& RenderText(const std::string& AText);
    std::vector<std::unique_ptr<TRenderedText>> FRenderedTexts;
};

class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    // Keeps the pixels that still fit; new pixels are white.
    void SetSize(int AWidth, int AHeight);
    TCanvas& Canvas() { return *FCanvas; }
    const TCanvas& Canvas() const { return *FCanvas; }
    // A deep copy of the other bitmap's pixels.
    void Assign(const TBitmap& ASource);
    // Reads bitmap resource AId of the program. Throws EResNotFound, naming
    // the id, when it is missing or unreadable.
    void LoadFromResourceID(int AId);

    const TPixels& Pixels() const { return *FImage; }

    TNotifyEvent OnChange;

private:
    void Changed();

    std::unique_ptr<TPixels> FImage;
    std::unique_ptr<TCanvas> FCanvas;
};

// The pixels of a device-independent bitmap: a 40-byte header, then rows of
// 24 or 32 bits, uncompressed, bottom-up or top-down. Empty when ADib is not
// such a bitmap.
std::optional<TPixels> DecodeDIB(std::span<const std::uint8_t> ADib);

// Holds one bitmap of its own; assigning stores a copy. OnChange fires once
// for every change of the held image: an assign, a reload, a resize.
class TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;

    TBitmap& Bitmap() { return *FBitmap; }
    const TBitmap& Bitmap() const { return *FBitmap; }
    void Assign(const TBitmap& ASource);

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TBitmap> FBitmap;
};

namespace seam {
// Tests make a resource look missing, to see how its users fail.
void HideResource(int AId, bool AHidden);
} // namespace seam
