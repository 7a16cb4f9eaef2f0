// Bitmaps, pictures and the program's bitmap resources.

#include "platform/Graphics.h"
#include "tests/support/NeedsAPage.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// In the browser, its texts are drawn by the browser's canvas.
KOBBLET_NEEDS_A_PAGE("Picture*");

// The source is changed after the assignment and destroyed at the end of its block, so the last
// checks pass only if the picture owns its pixels. Setting the size and copying the pixels must
// together count as one change.
TEST(Picture, AssignFiresTheChangeEventOnceAndKeepsACopy) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    {
        TBitmap source;
        source.SetSize(8, 4);
        source.Canvas().SetPixel(7, 3, clRed);
        picture.Assign(source);
        source.Canvas().SetPixel(7, 3, clBlue); // the copy does not follow
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Bitmap().Width(), 8);
    EXPECT_EQ(picture.Bitmap().Canvas().GetPixel(7, 3), clRed);
}

// The load goes through the bitmap the picture holds and not through Assign, so the picture has to
// hear of changes made directly to its bitmap.
TEST(Picture, ReloadingTheHeldBitmapFiresTheChangeEvent) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.Bitmap().LoadFromResourceID(101);
    EXPECT_EQ(changes, 1);
}

TEST(Bitmap, TheTileSheetMeasuresAsSixteenTilesOfSixteenPixels) {
    TBitmap sheet;
    sheet.LoadFromResourceID(101);
    ASSERT_EQ(sheet.Width(), 64);
    ASSERT_EQ(sheet.Height(), 64);
    // The sheet is four tiles wide, so a quarter of its width is the tile size, and the count is
    // the whole tile rows times four: 64 / 16 * 4 = 16.
    const int tileSize = sheet.Width() / 4;
    EXPECT_EQ(tileSize, 16);
    EXPECT_EQ((sheet.Height() / tileSize) * 4, 16);
}

TEST(Bitmap, AMissingResourceThrowsNamingItsId) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromResourceID(4711);
        FAIL() << "no error";
    } catch (const EResNotFound& e) {
        EXPECT_NE(std::string(e.what()).find("4711"), std::string::npos) << e.what();
    }
    seam::HideResource(101, true);
    EXPECT_THROW(bitmap.LoadFromResourceID(101), EResNotFound);
    // Hiding acts on the resource and not on one bitmap, so it has to be undone before other tests
    // load the sheet.
    seam::HideResource(101, false);
    EXPECT_NO_THROW(bitmap.LoadFromResourceID(101));
}

TEST(Bitmap, ResizingKeepsThePixelsThatStillFit) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.Canvas().SetPixel(1, 1, clRed);
    // Grows the width and cuts the height in one call: (1, 1) lies within both sizes and keeps its
    // red, while (9, 2) is new and comes up white.
    bitmap.SetSize(10, 3);
    EXPECT_EQ(bitmap.Canvas().GetPixel(1, 1), clRed);
    EXPECT_EQ(bitmap.Canvas().GetPixel(9, 2), clWhite);
}

// A 2 x 2 DIB of 24 bits: a 40-byte header, then two rows of six bytes
// padded to eight, the first stored row red and the second blue.
std::vector<std::uint8_t> TinyDib(std::int32_t AHeight) {
    std::vector<std::uint8_t> dib(40 + 2 * 8, 0);
    // Writes the low byte first, as a DIB stores its numbers: put(14, 24, 2) gives the bytes 24
    // and 0.
    auto put = [&](std::size_t AAt, std::uint32_t AValue, int ABytes) {
        for (int i = 0; i < ABytes; ++i)
            dib[AAt + std::size_t(i)] = std::uint8_t(AValue >> (8 * i));
    };
    // Sets the header's size, width, height, planes and bits per pixel. The other fields stay
    // zero, which for the compression field at byte 16 means uncompressed.
    put(0, 40, 4);
    put(4, 2, 4);
    // A negative height keeps its two's complement bits in the cast, and marks the rows as stored
    // from the top down.
    put(8, std::uint32_t(AHeight), 4);
    put(12, 1, 2);
    put(14, 24, 2);
    for (int x = 0; x < 2; ++x) {
        dib[40 + 3 * std::size_t(x) + 2] = 0xFF; // red, stored blue-green-red
        dib[48 + 3 * std::size_t(x) + 0] = 0xFF; // blue
    }
    return dib;
}

// The same pixel bytes are read twice with only the height's sign changed, so the red row must
// move from the last line to the first.
TEST(DecodeDIB, ReadsBottomUpAndTopDownRows) {
    const auto bottomUp = DecodeDIB(TinyDib(2));
    ASSERT_TRUE(bottomUp);
    EXPECT_EQ(TCanvas::FromPixel(bottomUp->Line(1)[0]), clRed)
        << "the first stored row is the last";
    EXPECT_EQ(TCanvas::FromPixel(bottomUp->Line(0)[1]), clBlue);
    const auto topDown = DecodeDIB(TinyDib(-2));
    ASSERT_TRUE(topDown);
    EXPECT_EQ(TCanvas::FromPixel(topDown->Line(0)[0]), clRed);
    EXPECT_EQ(TCanvas::FromPixel(topDown->Line(1)[1]), clBlue);
}

// One header field to overwrite: its byte offset, its new value and its width in bytes.
struct BadDib {
    const char* name;
    std::size_t at;
    std::uint32_t value;
    int bytes;
};
void PrintTo(const BadDib& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}
class BadDibTest : public ::testing::TestWithParam<BadDib> {};

TEST_P(BadDibTest, IsRefused) {
    // Starts from a DIB that decodes, so a refusal comes from the one field overwritten below.
    std::vector<std::uint8_t> dib = TinyDib(2);
    for (int i = 0; i < GetParam().bytes; ++i)
        dib[GetParam().at + std::size_t(i)] = std::uint8_t(GetParam().value >> (8 * i));
    EXPECT_FALSE(DecodeDIB(dib));
}

// Some of these cases guard the size arithmetic. INT_MIN has no positive counterpart in 32 bits,
// so its sign cannot simply be flipped, and a height of 3 needs 24 bytes of pixels where 16 are
// present.
INSTANTIATE_TEST_SUITE_P(
    DecodeDIB, BadDibTest,
    ::testing::Values(BadDib{"height_int_min", 8, std::uint32_t(INT_MIN), 4},
                      BadDib{"zero_height", 8, 0, 4}, BadDib{"zero_width", 4, 0, 4},
                      BadDib{"negative_width", 4, std::uint32_t(-2), 4},
                      BadDib{"too_tall", 8, 3, 4}, BadDib{"huge", 4, 1u << 20, 4},
                      BadDib{"other_header", 0, 108, 4}, BadDib{"eight_bits", 14, 8, 2},
                      BadDib{"compressed", 16, 1, 4}, BadDib{"palette_of_257", 32, 257, 4}),
    [](const auto& info) { return info.param.name; });

} // namespace
