// The canvas semantics the game's drawing relies on.

#include "platform/Graphics.h"
#include "tests/support/NeedsAPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// In the browser, its texts are drawn by the browser's canvas.
KOBBLET_NEEDS_A_PAGE("Canvas*");

// A bitmap with short ways to its canvas. The tests count on a new one being white: a pixel that
// is still clWhite was not painted.
struct Picture {
    TBitmap bitmap;
    explicit Picture(int w = 40, int h = 30) { bitmap.SetSize(w, h); }
    TCanvas& canvas() { return bitmap.Canvas(); }
    bool painted(int x, int y, TColor c) { return canvas().GetPixel(x, y) == c; }
};

struct RectCase {
    const char* name;
    TRect rect;
    // Inside: the first and last pixel painted; outside: pixels left alone.
    std::vector<std::pair<int, int>> inside, outside;
};
// GoogleTest finds this by its name and parameter types and prints the case's name when a test
// fails, in place of the raw bytes of the struct.
void PrintTo(const RectCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}

class FillRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(FillRectTest, StopsBeforeRightAndBottomAndClips) {
    Picture p;
    p.canvas().Brush.Color = clRed;
    p.canvas().FillRect(GetParam().rect);
    for (auto [x, y] : GetParam().inside)
        EXPECT_TRUE(p.painted(x, y, clRed)) << x << "," << y;
    for (auto [x, y] : GetParam().outside)
        EXPECT_TRUE(p.painted(x, y, clWhite)) << x << "," << y;
}

// "cell" paints x from 16 to 31 and y from 0 to 15, so (32, 0) and (16, 16) stay white.
// "clip_left_top" keeps only x 0 to 2 and y 0 to 1. "empty" is four rows high but has no width, so
// it paints nothing.
INSTANTIATE_TEST_SUITE_P(
    Canvas, FillRectTest,
    ::testing::Values(
        RectCase{"cell", Rect(16, 0, 32, 16), {{16, 0}, {31, 15}}, {{32, 0}, {16, 16}, {15, 0}}},
        RectCase{"clip_left_top", Rect(-5, -5, 3, 2), {{0, 0}, {2, 1}}, {{3, 0}, {0, 2}}},
        RectCase{"clip_right_bottom", Rect(35, 25, 90, 90), {{35, 25}, {39, 29}}, {{34, 25}}},
        RectCase{"empty", Rect(5, 5, 5, 9), {}, {{5, 5}, {5, 8}}},
        RectCase{"outside", Rect(50, 50, 60, 60), {}, {{39, 29}}}),
    [](const auto& info) { return info.param.name; });

TEST(Canvas, CopyRectCopiesSameSizedRectanglesExclusiveAndClipped) {
    Picture source(8, 8), target(10, 10);
    source.canvas().SetPixel(2, 3, clBlue); // top left of the source rectangle
    source.canvas().SetPixel(5, 6, clRed);  // its last pixel
    source.canvas().SetPixel(6, 3, clRed);  // just right of it
    // The source rectangle covers x 2 to 5 and y 3 to 6. Its corners land on (0, 0) and (3, 3);
    // the red pixel at (6, 3) would land on (4, 0) if the right edge were included.
    target.canvas().CopyRect(Rect(0, 0, 4, 4), source.canvas(), Rect(2, 3, 6, 7));
    EXPECT_EQ(target.canvas().GetPixel(0, 0), clBlue);
    EXPECT_EQ(target.canvas().GetPixel(3, 3), clRed);
    EXPECT_EQ(target.canvas().GetPixel(4, 0), clWhite);

    // A destination hanging over the edge copies what fits.
    target.canvas().CopyRect(Rect(8, 8, 12, 12), source.canvas(), Rect(2, 3, 6, 7));
    // Only 2 x 2 pixels fit here. (9, 9) comes from source pixel (3, 4), which is white, so the
    // copy is cut off and not squeezed to fit.
    EXPECT_EQ(target.canvas().GetPixel(8, 8), clBlue);
    EXPECT_EQ(target.canvas().GetPixel(9, 9), clWhite);
    // So does a source rectangle hanging over its picture's edge.
    target.canvas().CopyRect(Rect(0, 5, 4, 9), source.canvas(), Rect(6, 3, 10, 7));
    EXPECT_EQ(target.canvas().GetPixel(0, 5), clRed);
}

TEST(Canvas, PixelsRoundTripWithRedInTheLowByte) {
    Picture p;
    const TColor colour = 0x00332211; // blue 0x33, green 0x22, red 0x11
    p.canvas().SetPixel(3, 4, colour);
    EXPECT_EQ(p.canvas().GetPixel(3, 4), colour);
    // Stored as a 32-bit device-independent bitmap keeps it: 0xAARRGGBB.
    EXPECT_EQ(p.bitmap.Pixels().Line(4)[3], 0xFF112233u);
    // Reading outside the picture gives clNone, which is different from each colour a test paints;
    // writing outside it is ignored.
    EXPECT_EQ(p.canvas().GetPixel(-1, 0), clNone);
    p.canvas().SetPixel(400, 0, clRed); // clipped, no harm
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::pair<int, int> firstPainted, lastPainted;
};
void PrintTo(const LineCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}

class LineToTest : public ::testing::TestWithParam<LineCase> {};

// A line includes its start and leaves out its end, whichever way it runs. "leftwards" goes from
// 30 to 3 and paints x 30 down to 4, so the pixel left out is the end point and not the one
// furthest right.
TEST_P(LineToTest, LeavesTheEndPointUnpainted) {
    const LineCase& c = GetParam();
    Picture p;
    p.canvas().Pen.Color = clBlue;
    p.canvas().MoveTo(c.x0, c.y0);
    p.canvas().LineTo(c.x1, c.y1);
    EXPECT_TRUE(p.painted(c.firstPainted.first, c.firstPainted.second, clBlue));
    EXPECT_TRUE(p.painted(c.lastPainted.first, c.lastPainted.second, clBlue));
    EXPECT_TRUE(p.painted(c.x1, c.y1, clWhite));
}

INSTANTIATE_TEST_SUITE_P(Canvas, LineToTest,
                         ::testing::Values(LineCase{"vertical", 16, 2, 16, 20, {16, 2}, {16, 19}},
                                           LineCase{"horizontal", 1, 5, 30, 5, {1, 5}, {29, 5}},
                                           LineCase{"leftwards", 30, 7, 3, 7, {30, 7}, {4, 7}},
                                           LineCase{"diagonal", 0, 0, 10, 10, {0, 0}, {9, 9}}),
                         [](const auto& info) { return info.param.name; });

// Where the ink of a text falls: the box around all non-background pixels.
struct Ink {
    // Starts as an empty box turned inside out, so the first pixel of ink sets all four sides.
    // With no ink at all, right stays smaller than left.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Two colours count as background: that of the text's box and the white of the picture around it.
// Everything else is ink, the softened edges of glyphs included.
Ink InkOf(TCanvas& ACanvas, TColor ABackground, int w, int h) {
    Ink ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ACanvas.GetPixel(x, y) != ABackground && ACanvas.GetPixel(x, y) != clWhite) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(Canvas, TextOutPutsTheTextTopLeftAtItsOriginOverABrushColouredBox) {
    Picture p(120, 40);
    TCanvas& canvas = p.canvas();
    // With red in the low byte, 0x00FFFF is full red and full green without blue.
    canvas.Brush.Color = 0x00FFFF; // yellow box, to tell it from the white picture
    const std::string text = "得分:105";
    canvas.TextOut(10, 5, text);
    const int width = canvas.TextWidth(text), height = canvas.TextHeight(text);
    ASSERT_GT(width, 20);
    EXPECT_EQ(canvas.GetPixel(10, 5), 0x00FFFFu) << "the box starts at the origin";
    EXPECT_EQ(canvas.GetPixel(9, 5), clWhite);
    EXPECT_EQ(canvas.GetPixel(10, 4), clWhite);
    EXPECT_EQ(canvas.GetPixel(10 + width, 5), clWhite) << "the box is as wide as the text";
    EXPECT_EQ(canvas.GetPixel(10 + width - 1, 5 + height - 1), 0x00FFFFu);
    // The ink may begin up to two pixels right of the origin, for the space a glyph keeps at its
    // side, and must end within the last four columns of the box. That allows for different fonts
    // but catches a measured width that does not match the drawing.
    const Ink ink = InkOf(canvas, 0x00FFFF, 120, 40);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 12);
    EXPECT_GE(ink.top, 5);
    EXPECT_LT(ink.right, 10 + width);
    EXPECT_GE(ink.right, 10 + width - 4) << "the width matches the ink";
}

TEST(Canvas, AFontSizeSetAndRestoredLeavesLaterTextUnchanged) {
    Picture before(80, 20), after(80, 20);
    before.canvas().TextOut(1, 0, "得分:0");
    after.canvas().Font.Size = 20;
    // Only measures. The comparison at the end takes in every pixel, so measuring must leave
    // nothing in the picture.
    EXPECT_GT(after.canvas().TextWidth("失败"), before.canvas().TextWidth("失败"));
    // The other canvas keeps the size it was created with, so the two pictures can only be equal
    // if 8 is that size and nothing of the 20 is left over.
    after.canvas().Font.Size = 8;
    after.canvas().TextOut(1, 0, "得分:0");
    EXPECT_EQ(before.bitmap.Pixels().Data, after.bitmap.Pixels().Data);
}

// Every text gets the height it asks for: the game-over text's "!" (after
// the word, in the canvas's default face) is nearly as tall as the word, not
// a bitmap face's few pixels at another size.
TEST(Canvas, TheGameOverTextsLastGlyphIsAsTallAsItsWord) {
    Picture p(200, 60);
    TCanvas& canvas = p.canvas();
    canvas.Font.Size = 20;
    canvas.TextOut(0, 0, "失败!");
    // The word's width is the dividing line: dark pixels left of it belong to the word, those from
    // it onwards to the "!".
    const int wordRight = canvas.TextWidth("失败");
    // Without ink, height() comes out far below zero, so a glyph that was not drawn fails the
    // checks below.
    struct Rows {
        int top = 1 << 20, bottom = -1;
        void add(int y) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        int height() const { return bottom - top + 1; }
    } word, last;
    // Counts a pixel when its three channels add up to less than 384, about half of the 765 of
    // white. Faint smoothing at the edges of a glyph therefore does not add rows to its height.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (const TColor c = canvas.GetPixel(x, y);
                GetRValue(c) + GetGValue(c) + GetBValue(c) < 384)
                (x < wordRight ? word : last).add(y);
    ASSERT_GT(word.height(), 10);
    ASSERT_GT(last.height(), 0) << "the \"!\" has ink";
    // Three quarters as tall, in whole numbers: for a word of 24 rows the "!" needs at least 18.
    EXPECT_GE(4 * last.height(), 3 * word.height())
        << "\"!\" is " << last.height() << " rows, the word " << word.height();
}

TEST(Canvas, ATransparentCopyLeavesWhatIsUnderTheKeyColour) {
    const TColor key = 0xFF00FF;
    Picture source(4, 2), target(6, 4);
    source.canvas().Brush.Color = clBlue;
    source.canvas().FillRect(Rect(0, 0, 4, 2));
    source.canvas().SetPixel(1, 0, key);
    source.canvas().SetPixel(3, 1, key);
    target.canvas().Brush.Color = clRed;
    target.canvas().FillRect(Rect(0, 0, 6, 4));
    // Takes away the changes made by preparing the target, so that the check below sees the copy's
    // alone.
    target.canvas().TakeChanges();
    target.canvas().CopyRect(Rect(1, 1, 5, 3), source.canvas(), Rect(0, 0, 4, 2), key);
    // The source's key pixels (1, 0) and (3, 1) land one to the right and one down, on (2, 1) and
    // (4, 2), where the red shows through.
    const char* expected[] = {"rrrrrr", "rbrbbr", "rbbbrr", "rrrrrr"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.canvas().GetPixel(x, y), expected[y][x] == 'b' ? clBlue : clRed)
                << x << "," << y;
    // The pixels that changed still reach all four sides of the destination, so the box is the
    // whole rectangle in spite of the two gaps.
    EXPECT_EQ(target.canvas().TakeChanges(), std::vector<TRect>{Rect(1, 1, 5, 3)});
    target.canvas().CopyRect(Rect(1, 1, 5, 3), source.canvas(), Rect(0, 0, 4, 2), key);
    EXPECT_FALSE(target.canvas().HasChanges()) << "the same copy again changes nothing";
}

// Each operation reports the box around the pixels it really changed, found
// row by row from the first to the last differing pixel.
struct SpanCase {
    const char* name;
    std::vector<std::pair<int, int>> differing; // pixels made to differ first
    // An empty rectangle stands for no report at all.
    TRect changed;
};
void PrintTo(const SpanCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}
class ChangedSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ChangedSpanTest, ReportsTheBoxOfWhatDiffers) {
    // Runs each case twice, as a fill and as a copy. Both put white over the whole picture, so
    // just the pixels made red beforehand really change.
    for (int operation = 0; operation < 2; ++operation) {
        Picture source(16, 16), target(16, 16);
        for (auto [x, y] : GetParam().differing)
            target.canvas().SetPixel(x, y, clRed);
        // Without this the red pixels themselves would still be waiting as changes and would mix
        // with the operation's report.
        target.canvas().TakeChanges();
        if (operation == 0)
            target.canvas().FillRect(Rect(0, 0, 16, 16));
        else
            target.canvas().CopyRect(Rect(0, 0, 16, 16), source.canvas(), Rect(0, 0, 16, 16));
        const std::vector<TRect> changes = target.canvas().TakeChanges();
        if (GetParam().changed.IsEmpty())
            EXPECT_TRUE(changes.empty()) << "operation " << operation;
        else
            EXPECT_EQ(changes, std::vector<TRect>{GetParam().changed}) << "operation " << operation;
        EXPECT_EQ(target.canvas().GetPixel(15, 15), clWhite);
        for (auto [x, y] : GetParam().differing)
            EXPECT_EQ(target.canvas().GetPixel(x, y), clWhite) << x << "," << y;
    }
}

// "diagonal" has differing pixels at (3, 2) and (9, 11). The box runs from the smallest x and y to
// one past the largest, Rect(3, 2, 10, 12), although most pixels in it did not change.
INSTANTIATE_TEST_SUITE_P(
    Canvas, ChangedSpanTest,
    ::testing::Values(SpanCase{"nothing", {}, {}},
                      SpanCase{"first_pixel", {{0, 0}}, Rect(0, 0, 1, 1)},
                      SpanCase{"last_pixel", {{15, 15}}, Rect(15, 15, 16, 16)},
                      SpanCase{"row_ends", {{2, 7}, {13, 7}}, Rect(2, 7, 14, 8)},
                      SpanCase{"diagonal", {{3, 2}, {9, 11}}, Rect(3, 2, 10, 12)}),
    [](const auto& info) { return info.param.name; });

TEST(Canvas, ReportsOnlyRectanglesThatReallyChanged) {
    Picture p(64, 64);
    int notices = 0;
    p.canvas().OnChange = [&] { ++notices; };
    p.canvas().FillRect(Rect(0, 0, 64, 64)); // white on white
    EXPECT_FALSE(p.canvas().HasChanges());
    p.canvas().Brush.Color = clRed;
    p.canvas().FillRect(Rect(16, 16, 32, 32));
    p.canvas().FillRect(Rect(16, 16, 32, 32)); // again: no change
    // Paints the 16 x 16 square right below the red one, pixel by pixel. The 256 small changes
    // must join the fill's rectangle, giving 16 to 48 from top to bottom.
    for (int y = 32; y < 48; ++y)
        for (int x = 16; x < 32; ++x)
            p.canvas().SetPixel(x, y, clBlue);
    EXPECT_EQ(notices, 1) << "one notice until the changes are taken";
    const std::vector<TRect> changes = p.canvas().TakeChanges();
    ASSERT_EQ(changes.size(), 1u) << "neighbouring changes merge";
    EXPECT_EQ(changes[0], Rect(16, 16, 32, 48));
    EXPECT_FALSE(p.canvas().HasChanges());
    // Drawing the same text again ends with the same pixels. Its box is painted over the old
    // glyphs on the way, and that passing state must not be reported.
    p.canvas().TextOut(1, 0, "得分:0");
    p.canvas().TakeChanges();
    p.canvas().TextOut(1, 0, "得分:0");
    EXPECT_FALSE(p.canvas().HasChanges()) << "the same text over itself is no change";
}

// The texts a canvas keeps as runs, so that a larger screen can draw them
// again: a picture of 60 x 30 with the score's text at (10, 5) on yellow,
// then one more operation.
struct RunCase {
    const char* name;
    std::function<void(TCanvas&, const TRect& ABox)> then;
    // Whether the run must survive the operation. The same answer is expected of the version
    // number: unchanged if it is kept, changed if not.
    bool kept;
};
void PrintTo(const RunCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}

class TextRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(TextRunTest, ARunStaysOnlyWhileNoPixelOfItsBoxChanges) {
    Picture p(60, 30);
    TCanvas& canvas = p.canvas();
    // A change before the text, as a tick's painting makes one: a later
    // pixel in its rectangle must still take the run away.
    canvas.Brush.Color = RGB(128, 128, 128);
    canvas.FillRect(Rect(0, 0, 60, 30));
    canvas.Brush.Color = 0x00FFFF;
    canvas.TextOut(10, 5, "得分:105");
    // The height is taken from an empty text, so it has to depend on the font alone; the
    // comparison with the run's box holds it to that.
    const TRect box = Rect(10, 5, 10 + canvas.TextWidth("得分:105"), 5 + canvas.TextHeight(""));
    ASSERT_EQ(canvas.TextRuns().size(), 1u);
    EXPECT_EQ(canvas.TextRuns()[0].Box, box);
    EXPECT_EQ(canvas.TextRuns()[0].Text, "得分:105");
    EXPECT_EQ(canvas.TextRuns()[0].Background, 0x00FFFFu);
    const std::uint64_t version = canvas.TextRunsVersion();
    // A copy, because the operation may change the list. The run is then looked for by value.
    const TTextRun run = canvas.TextRuns()[0];
    GetParam().then(canvas, box);
    const bool stillThere = std::find(canvas.TextRuns().begin(), canvas.TextRuns().end(), run) !=
                            canvas.TextRuns().end();
    EXPECT_EQ(stillThere, GetParam().kept);
    EXPECT_EQ(canvas.TextRunsVersion() == version, GetParam().kept)
        << "the version counts every change of the list, and only those";
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, TextRunTest,
    ::testing::Values(
        RunCase{"fill_beside",
                [](TCanvas& c, const TRect& b) {
                    c.Brush.Color = clRed;
                    // Starts at b.Right, the first column outside the box, so it touches the run's
                    // edge without changing a pixel of it.
                    c.FillRect(Rect(b.Right, 0, 60, 30));
                },
                true},
        RunCase{"fill_over_a_corner",
                [](TCanvas& c, const TRect& b) {
                    c.Brush.Color = clRed;
                    // Overlaps the box in its last pixel only, at the bottom right, and that is
                    // enough to drop the run.
                    c.FillRect(Rect(b.Right - 1, b.Bottom - 1, 60, 30));
                },
                false},
        RunCase{"fill_with_what_is_there",
                [](TCanvas& c, const TRect& b) {
                    c.Brush.Color = RGB(128, 128, 128);
                    c.FillRect(Rect(0, 0, 60, b.Top));
                },
                true},
        RunCase{"one_pixel_inside",
                [](TCanvas& c, const TRect& b) { c.SetPixel(b.Left + 1, b.Top + 1, clRed); },
                false},
        RunCase{"a_line_across",
                [](TCanvas& c, const TRect& b) {
                    c.Pen.Color = clBlue;
                    c.MoveTo(0, b.Top + 2);
                    c.LineTo(60, b.Top + 2);
                },
                false},
        RunCase{"a_copy_onto_it",
                [](TCanvas& c, const TRect& b) {
                    TBitmap tile;
                    // The new tile is white and the text's box is yellow, so copying it changes
                    // pixels. A copy of identical pixels would not test the same thing.
                    tile.SetSize(4, 4);
                    c.CopyRect(Rect(b.Left, b.Top, b.Left + 4, b.Top + 4), tile.Canvas(),
                               Rect(0, 0, 4, 4));
                },
                false},
        RunCase{"the_same_text_again",
                [](TCanvas& c, const TRect&) { c.TextOut(10, 5, "得分:105"); }, true},
        RunCase{"another_text_over_it",
                [](TCanvas& c, const TRect&) { c.TextOut(12, 5, "得分:120"); }, false}),
    [](const auto& info) { return info.param.name; });

TEST(Canvas, TextRunsGoWithAResizedPictureAndKeepTheirUnclippedBox) {
    Picture p(60, 30);
    // Begins ten pixels from the right edge, so most of the text falls outside the picture. The
    // run still keeps the full box, because a larger screen needs the whole size to draw the text
    // again.
    p.canvas().TextOut(50, 20, "失败!");
    ASSERT_EQ(p.canvas().TextRuns().size(), 1u);
    EXPECT_EQ(p.canvas().TextRuns()[0].Box.Left, 50);
    EXPECT_GT(p.canvas().TextRuns()[0].Box.Right, 60) << "the origin and size as drawn";
    p.bitmap.SetSize(80, 40);
    EXPECT_TRUE(p.canvas().TextRuns().empty()) << "a new picture shows no text yet";
}

} // namespace
