/*
 * Draws fills, copies, lines and text into 32-bit pixel arrays and records only rectangles around
 * pixels that really changed. A drawing operation clips to the image, compares with what is there,
 * writes what differs and passes the bounds to Changed, which drops kept texts under them and
 * grows FChanges until TakeChanges empties it. The canvas caches the image's size and address, so
 * whoever replaces the pixels must call ImageReplaced before the next drawing. TBitmap does so
 * after a resize, copy or load, then fires OnChange, which TPicture passes on.
 */
#include "platform/Graphics.h"

#include "platform/Backend.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <utility>

namespace {

using TPixel = std::uint32_t;

constexpr int kMaxChangeRects = 32;
// Enough for the busiest tick of the game: three rows removed and every row
// above them moved, cell by cell.

std::set<int>& HiddenResources() {
    static std::set<int> hidden;
    return hidden;
}

constexpr TPixel kWhitePixel = 0xFFFFFFFF;

TPixels NewImage(int AWidth, int AHeight) {
    TPixels image;
    // Negative sizes become 0 before the cast to size_t, which would turn them into huge counts.
    image.Width = std::max(AWidth, 0);
    image.Height = std::max(AHeight, 0);
    image.Data.assign(std::size_t(image.Width) * std::size_t(image.Height), kWhitePixel);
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
    // Starts inside out, so the first Add sets all four sides and Empty holds until then. Right
    // and Bottom are exclusive: pixel (5, 3) alone gives 5, 3, 6, 4.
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

// Most rows the game paints already show what it paints, so each row is
// first tested whole, in a loop without early exit that the compiler turns
// into vector compares; only a row that differs is looked at pixel by pixel.
// Rows of a tile, 16 pixels, are the common case: a loop of known length is
// unrolled into a few vector instructions.
constexpr int kTileRow = 16;

// Compared two pixels at a time, as 64-bit words.
template <int N> bool SameRowOf(const TPixel* A, const TPixel* B) {
    static_assert(N % 2 == 0);
    std::uint64_t a[N / 2], b[N / 2];
    // Copied rather than read through a cast pointer, since a row may start at an odd pixel,
    // aligned to 4 bytes only.
    std::memcpy(a, A, sizeof a);
    std::memcpy(b, B, sizeof b);
    std::uint64_t diff = 0;
    for (int i = 0; i < N / 2; ++i)
        diff |= a[i] ^ b[i];
    return diff == 0;
}

bool SameRow(const TPixel* A, const TPixel* B, int N) {
    if (N == kTileRow)
        return SameRowOf<kTileRow>(A, B);
    TPixel diff = 0;
    for (int i = 0; i < N; ++i)
        diff |= A[i] ^ B[i];
    return diff == 0;
}

template <int N> bool RowIsOf(const TPixel* A, TPixel AValue) {
    static_assert(N % 2 == 0);
    std::uint64_t a[N / 2];
    std::memcpy(a, A, sizeof a);
    // The same pixel in both halves, so the byte order of the machine does not matter.
    const std::uint64_t value = std::uint64_t(AValue) << 32 | AValue;
    std::uint64_t diff = 0;
    for (int i = 0; i < N / 2; ++i)
        diff |= a[i] ^ value;
    return diff == 0;
}

bool RowIs(const TPixel* A, TPixel AValue, int N) {
    if (N == kTileRow)
        return RowIsOf<kTileRow>(A, AValue);
    TPixel diff = 0;
    for (int i = 0; i < N; ++i)
        diff |= A[i] ^ AValue;
    return diff == 0;
}

void FillRow(TPixel* ALine, int ACount, TPixel AValue) {
    if (ACount == kTileRow)
        std::fill_n(ALine, kTileRow, AValue);
    else
        std::fill_n(ALine, ACount, AValue);
}

void CopyRow(TPixel* ATo, const TPixel* AFrom, int ACount) {
    if (ACount == kTileRow)
        std::memcpy(ATo, AFrom, kTileRow * sizeof(TPixel));
    else
        std::memcpy(ATo, AFrom, std::size_t(ACount) * sizeof(TPixel));
}

// Copies the N pixels of AFrom over ATo, a row known to differ, writing only
// the span between the first and the last differing pixel; records it in ABox.
void CopyDifferingRow(const TPixel* AFrom, TPixel* ATo, int N, int ALeft, int AY,
                      TChangeBox& ABox) {
    // Neither loop checks bounds: equal rows would run them past the end, so a caller must have
    // found a difference first. With pixels 3 and 9 of 16 differing, the 7 pixels from 3 to 9 are
    // copied, equal ones between them included.
    int first = 0, last = N - 1;
    // (When both ends differ, the loops below stop at once.)
    while (AFrom[first] == ATo[first])
        ++first;
    while (AFrom[last] == ATo[last])
        --last;
    CopyRow(ATo + first, AFrom + first, last - first + 1);
    ABox.Add(ALeft + first, AY);
    ABox.Add(ALeft + last, AY);
}

} // namespace

// Takes effect at the next LoadFromResourceID; a bitmap already loaded keeps its pixels.
void seam::HideResource(int AId, bool AHidden) {
    if (AHidden)
        HiddenResources().insert(AId);
    else
        HiddenResources().erase(AId);
}

// --- TCanvas ---------------------------------------------------------------

TCanvas::TCanvas(TPixels* AImage) : FImage(AImage) {
    ImageReplaced();
}

TCanvas::~TCanvas() = default;

void TCanvas::ImageReplaced() {
    // Size, stride and address must be read again together: the old address may point into storage
    // the image has given up.
    FWidth = FImage->Width;
    FHeight = FImage->Height;
    FStride = std::ptrdiff_t(FWidth) * std::ptrdiff_t(sizeof(TPixel));
    FBits =
        FWidth > 0 && FHeight > 0 ? reinterpret_cast<unsigned char*>(FImage->Data.data()) : nullptr;
    // Kept texts described the old pixels. The version moves only when there were some to drop.
    if (!FTextRuns.empty()) {
        FTextRuns.clear();
        ++FTextRunsVersion;
    }
}

void TCanvas::DropTextRunsUnder(const TRect& ARect) {
    const auto dropped = std::erase_if(
        FTextRuns, [&ARect](const TTextRun& ARun) { return ARun.Box.Overlaps(ARect); });
    if (dropped > 0)
        ++FTextRunsVersion;
}

void TCanvas::KeepTextRun(TTextRun ARun) {
    // The score is written again on every tick: the same text in the same
    // place is nothing new.
    if (std::find(FTextRuns.begin(), FTextRuns.end(), ARun) != FTextRuns.end())
        return;
    // An older text under the new one no longer shows whole, even if no pixel differed and Changed
    // was not called. Clipping lets two texts that overlap only outside the picture both stay.
    DropTextRunsUnder(Clip(ARun.Box));
    // Texts that never overlap (none the game draws) stay few all the same.
    constexpr std::size_t kKeptRuns = 16;
    // The oldest run goes first; its pixels stay on the picture, only the list forgets it.
    if (FTextRuns.size() >= kKeptRuns)
        FTextRuns.erase(FTextRuns.begin());
    FTextRuns.push_back(std::move(ARun));
    ++FTextRunsVersion;
}

TRect TCanvas::Clip(const TRect& ARect) const {
    // A rectangle outside the image comes back inside out, such as 120 to 100 on a width of 100,
    // so the drawing methods test IsEmpty before they touch a row.
    return Rect(std::max(ARect.Left, 0), std::max(ARect.Top, 0), std::min(ARect.Right, FWidth),
                std::min(ARect.Bottom, FHeight));
}

void TCanvas::AddChange(const TRect& ARect) {
    bool first = FChanges.empty();
    // Neighbouring changes (a tile drawn pixel by pixel) grow one rectangle,
    // as long as that repaints at most twice what really changed.
    if (!first) {
        TRect& last = FChanges.back();
        TRect merged = Union(last, ARect);
        // Two 8 by 8 squares side by side have a union of 128, within twice their 128, and merge.
        // With 32 pixels between them the union is 48 by 8, or 384, above 256, and the new one
        // stands alone. Only the latest rectangle is tried.
        if (Area(merged) <= 2 * (Area(last) + Area(ARect))) {
            last = merged;
            return;
        }
    }
    // At the limit the whole list and the new rectangle collapse into one bounding box: no change
    // is lost, but more is repainted.
    if (FChanges.size() >= kMaxChangeRects) {
        TRect all = ARect;
        for (const TRect& r : FChanges)
            all = Union(all, r);
        FChanges.assign(1, all);
    } else {
        FChanges.push_back(ARect);
    }
    // Fires only on the step from no changes to the first, and stays silent until TakeChanges
    // empties the list. It comes after the store, so a handler that takes the changes at once
    // finds this one.
    if (first && OnChange)
        OnChange();
}

std::vector<TRect> TCanvas::TakeChanges() {
    return std::exchange(FChanges, {});
}

void TCanvas::TakeChanges(std::vector<TRect>& AInto) {
    // The caller's old vector becomes the list, emptied but with its capacity, so two storages
    // take turns. Whatever AInto held is discarded.
    AInto.swap(FChanges);
    FChanges.clear();
}

void TCanvas::FillRect(const TRect& ARect) {
    const TRect r = Clip(ARect);
    if (r.IsEmpty())
        return;
    const TPixel color = ToPixel(Brush.Color);
    const int width = r.Width();
    TChangeBox box;
    for (int y = r.Top; y < r.Bottom; ++y) {
        TPixel* line = Line(y) + r.Left;
        int first = 0, last = width - 1;
        // A row whose two ends change is written whole without a look at the
        // rest; otherwise it is tested whole before anything is written.
        const bool endsChange = line[first] != color && line[last] != color;
        if (!endsChange && RowIs(line, color, width))
            continue;
        // No bounds check is needed: by now some pixel of the row is known to differ, so both
        // loops stop.
        while (line[first] == color)
            ++first;
        while (line[last] == color)
            --last;
        FillRow(line + first, last - first + 1, color);
        box.Add(r.Left + first, y);
        box.Add(r.Left + last, y);
    }
    // One box spans all the rows, so it may also cover rows that already had the colour.
    if (!box.Empty())
        Changed(box.AsRect());
}

TRect TCanvas::CopyArea(const TRect& ADest, const TCanvas& ASource,
                        const TRect& ASourceRect) const {
    // Same-sized rectangles copy pixel for pixel; the game never stretches.
    // Clip the destination to both pictures, seen through the offset.
    const int dx = ASourceRect.Left - ADest.Left, dy = ASourceRect.Top - ADest.Top;
    // The smaller of the two rectangles sets the size; the rest of a larger destination stays
    // untouched.
    const TRect dest =
        Clip(Rect(ADest.Left, ADest.Top, std::min(ADest.Right, ADest.Left + ASourceRect.Width()),
                  std::min(ADest.Bottom, ADest.Top + ASourceRect.Height())));
    // A source column is the destination column plus dx, so source columns 0 to its width become
    // -dx to width - dx. Copying from column 10 of a source 16 wide to column 90 of a picture 100
    // wide gives dx = -80: the bounds are 80 and 96, and columns 90 to 95 remain.
    return Rect(std::max(dest.Left, -dx), std::max(dest.Top, -dy),
                std::min(dest.Right, ASource.FWidth - dx),
                std::min(dest.Bottom, ASource.FHeight - dy));
}

void TCanvas::CopyRect(const TRect& ADest, const TCanvas& ASource, const TRect& ASourceRect) {
    const TRect dest = CopyArea(ADest, ASource, ASourceRect);
    if (dest.IsEmpty())
        return;
    const int dx = ASourceRect.Left - ADest.Left, dy = ASourceRect.Top - ADest.Top;
    const int width = dest.Width();
    TChangeBox box;
    for (int y = dest.Top; y < dest.Bottom; ++y) {
        const TPixel* from = ASource.Line(y + dy) + dest.Left + dx;
        TPixel* to = Line(y) + dest.Left;
        // Two differing ends prove the row new after two compares and spare the whole-row test.
        const bool endsChange = from[0] != to[0] && from[width - 1] != to[width - 1];
        if (endsChange || !SameRow(from, to, width))
            CopyDifferingRow(from, to, width, dest.Left, y, box);
    }
    if (!box.Empty())
        Changed(box.AsRect());
}

void TCanvas::CopyRect(const TRect& ADest, const TCanvas& ASource, const TRect& ASourceRect,
                       TColor ATransparent) {
    const TRect dest = CopyArea(ADest, ASource, ASourceRect);
    if (dest.IsEmpty())
        return;
    const int dx = ASourceRect.Left - ADest.Left, dy = ASourceRect.Top - ADest.Top;
    // Rows hold red and blue swapped against TColor, with alpha 0xFF, so the key is converted once
    // and compared as a whole pixel.
    const TPixel key = ToPixel(ATransparent);
    TChangeBox box;
    for (int y = dest.Top; y < dest.Bottom; ++y) {
        const TPixel* from = ASource.Line(y + dy) + dest.Left + dx;
        TPixel* to = Line(y) + dest.Left;
        // The outermost columns written in this row; -1 means none. Pixels skipped between them
        // still fall inside the reported box.
        int first = -1, last = -1;
        for (int x = 0; x < dest.Width(); ++x) {
            const TPixel pixel = from[x];
            if (pixel == key || pixel == to[x])
                continue;
            to[x] = pixel;
            if (first < 0)
                first = x;
            last = x;
        }
        if (last >= 0) {
            box.Add(dest.Left + first, y);
            box.Add(dest.Left + last, y);
        }
    }
    if (!box.Empty())
        Changed(box.AsRect());
}

void TCanvas::MoveTo(int X, int Y) {
    FPenX = X;
    FPenY = Y;
}

void TCanvas::LineTo(int X, int Y) {
    // Bresenham from the pen position; the end point itself is not painted.
    int x = FPenX, y = FPenY;
    // dy is kept negative, so one error term serves both axes. From (0, 0) to (4, 2) it starts at
    // 4 - 2 = 2, and the pixels painted are (0, 0), (1, 1), (2, 1) and (3, 2).
    const int dx = std::abs(X - x), dy = -std::abs(Y - y);
    const int sx = x < X ? 1 : -1, sy = y < Y ? 1 : -1;
    int error = dx + dy;
    const TColor color = Pen.Color;
    while (x != X || y != Y) {
        SetPixel(x, y, color);
        // Taken before either step, so both tests see the same error and x and y can move together
        // on a diagonal.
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
    // The pen rests on the unpainted end point, which a following LineTo paints as its first
    // pixel. A line to the pen's own position paints nothing.
    MoveTo(X, Y);
}

int TCanvas::TextWidth(const std::string& AText) {
    return MeasureTextWidth(Font, AText);
}

int TCanvas::TextHeight(const std::string&) {
    // The height depends on the font alone; the text is ignored.
    return MeasureTextHeight(Font);
}

// One kept rendering: the first three fields are the key, and the font brings the text colour with
// it.
struct TCanvas::TRenderedText {
    std::string Text;
    TFont Font;
    TColor BrushColor;
    TPixels Pixels;
};

const TCanvas::TRenderedText& TCanvas::RenderText(const std::string& AText) {
    for (const auto& rendered : FRenderedTexts)
        if (rendered->Text == AText && rendered->Font == Font &&
            rendered->BrushColor == Brush.Color)
            return *rendered;
    constexpr std::size_t kKeptTexts = 8;
    // The front entry was rendered longest ago, not used longest ago: a hit does not move it.
    if (FRenderedTexts.size() >= kKeptTexts)
        FRenderedTexts.erase(FRenderedTexts.begin());
    // Held by pointer, so growth of the vector does not move an entry. The reference returned
    // lasts until a later miss evicts it.
    FRenderedTexts.push_back(std::make_unique<TRenderedText>(
        TRenderedText{AText, Font, Brush.Color, ::RenderText(Font, AText, Brush.Color)}));
    return *FRenderedTexts.back();
}

void TCanvas::TextOut(int X, int Y, const std::string& AText) {
    if (AText.empty())
        return;
    const TPixels& pixels = RenderText(AText).Pixels;
    // The part of the text that lies on the picture.
    const TRect on = Clip(Rect(X, Y, X + pixels.Width, Y + pixels.Height));
    if (on.IsEmpty())
        return;
    const int width = on.Width();
    TChangeBox changed;
    for (int y = on.Top; y < on.Bottom; ++y) {
        // Shifts picture places into the text's own: with X = -5 the picture's column 0 shows the
        // text's column 5.
        const TPixel* from = pixels.Line(y - Y) + on.Left - X;
        TPixel* to = Line(y) + on.Left;
        if (!SameRow(from, to, width))
            CopyDifferingRow(from, to, width, on.Left, y, changed);
    }
    if (!changed.Empty())
        Changed(changed.AsRect());
    // Entered last, since Changed drops the texts under what was painted and would take this one
    // with them. The box stays unclipped, as the header promises.
    KeepTextRun({Rect(X, Y, X + pixels.Width, Y + pixels.Height), AText, Font, Brush.Color});
}

// --- TBitmap ---------------------------------------------------------------

TBitmap::TBitmap()
    : FImage(std::make_unique<TPixels>(NewImage(0, 0))),
      FCanvas(std::make_unique<TCanvas>(FImage.get())) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return FImage->Width;
}

int TBitmap::Height() const {
    return FImage->Height;
}

void TBitmap::Changed() {
    // The canvas must see the new pixels before the handler runs, as the handler may draw on them.
    FCanvas->ImageReplaced();
    if (OnChange)
        OnChange();
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    if (AWidth == Width() && AHeight == Height())
        return;
    // Built aside, because rows of different widths start at different offsets. Going from 10 by
    // 10 to 6 by 12 keeps 6 pixels of each of 10 rows and leaves 2 rows white.
    TPixels resized = NewImage(AWidth, AHeight);
    const int keptWidth = std::min(resized.Width, FImage->Width);
    for (int y = 0; y < std::min(resized.Height, FImage->Height); ++y)
        std::copy_n(FImage->Line(y), keptWidth, resized.Line(y));
    *FImage = std::move(resized);
    // The pixels moved into the same TPixels object, whose address the canvas holds, but their
    // storage is new.
    Changed();
}

void TBitmap::Assign(const TBitmap& ASource) {
    // Copying onto itself changes nothing and fires nothing; any other source fires OnChange, even
    // with equal pixels.
    if (&ASource == this)
        return;
    *FImage = *ASource.FImage;
    Changed();
}

void TBitmap::LoadFromResourceID(int AId) {
    std::optional<TPixels> loaded;
    if (HiddenResources().count(AId) == 0)
        loaded = DecodeDIB(BitmapResource(AId));
    // Thrown before the held image is touched, so a failed load keeps the old picture and fires no
    // event.
    if (!loaded)
        throw EResNotFound("Resource " + std::to_string(AId) + " not found");
    *FImage = std::move(*loaded);
    Changed();
}

namespace {
std::uint32_t LittleEndian(std::span<const std::uint8_t> ABytes, std::size_t AAt, int ACount) {
    // Goes from the highest byte down, so bytes 34 12 give 0x1234. ACount is at most 4, and the
    // caller must have checked that the bytes exist.
    std::uint32_t value = 0;
    for (int i = ACount - 1; i >= 0; --i)
        value = value << 8 | ABytes[AAt + std::size_t(i)];
    return value;
}
} // namespace

std::optional<TPixels> DecodeDIB(std::span<const std::uint8_t> ADib) {
    constexpr std::size_t kInfoHeader = 40;
    constexpr int kLargest = 1 << 14; // no picture of the game comes near
    // The length is tested first, so the header fields below are read only when all 40 bytes are
    // there.
    if (ADib.size() < kInfoHeader || LittleEndian(ADib, 0, 4) != kInfoHeader)
        return std::nullopt;
    // A value too large for int turns negative here and is refused below with the other sizes.
    const int width = int(LittleEndian(ADib, 4, 4));
    const int signedHeight = int(LittleEndian(ADib, 8, 4));
    // The most negative height has no positive counterpart.
    if (signedHeight == std::numeric_limits<int>::min())
        return std::nullopt;
    const int planes = int(LittleEndian(ADib, 12, 2)), bits = int(LittleEndian(ADib, 14, 2));
    const std::uint32_t compression = LittleEndian(ADib, 16, 4);
    const std::uint32_t paletteColours = LittleEndian(ADib, 32, 4);
    // The sign of the height tells the row order: negative means the top row is stored first.
    const bool topDown = signedHeight < 0;
    const int height = topDown ? -signedHeight : signedHeight;
    if (planes != 1 || (bits != 24 && bits != 32) || compression != 0 || width <= 0 ||
        height <= 0 || width > kLargest || height > kLargest)
        return std::nullopt;
    // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15, and (15 + 3) &
    // ~3 makes 16.
    const std::size_t rowBytes = (std::size_t(width) * std::size_t(bits / 8) + 3) & ~std::size_t(3);
    // A colour table of 4 bytes an entry may precede the rows even at these depths; it is stepped
    // over, not used.
    const std::size_t first = kInfoHeader + 4 * std::size_t(paletteColours);
    // The limit also refuses counts that would wrap the offset where size_t has 32 bits. Too few
    // bytes fail the whole picture; extra ones are ignored.
    if (paletteColours > 256 || ADib.size() < first + rowBytes * std::size_t(height))
        return std::nullopt;
    TPixels image = NewImage(width, height);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = first + rowBytes * std::size_t(topDown ? y : height - 1 - y);
        TPixel* line = image.Line(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t at = row + std::size_t(x) * std::size_t(bits / 8);
            // Blue, green and red lie in that order, so three bytes read as 0xRRGGBB. A fourth
            // byte is ignored and alpha becomes 0xFF.
            line[x] = 0xFF000000u | LittleEndian(ADib, at, 3);
        }
    }
    return image;
}

// --- TPicture --------------------------------------------------------------

TPicture::TPicture() : FBitmap(std::make_unique<TBitmap>()) {
    // OnChange is looked up when the event fires, so a handler set later is heard too. Replacing
    // the bitmap's own OnChange would cut this link.
    FBitmap->OnChange = [this] {
        if (OnChange)
            OnChange();
    };
}

TPicture::~TPicture() = default;

void TPicture::Assign(const TBitmap& ASource) {
    // Copies into the held bitmap instead of replacing it, so references from Bitmap() stay valid.
    FBitmap->Assign(ASource);
}
