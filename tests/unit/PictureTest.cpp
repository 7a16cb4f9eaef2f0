// Bitmaps, pictures and the program's bitmap resources.

#include "platform/Graphics.h"

#include <gtest/gtest.h>

namespace {

TEST(Picture, AssignFiresTheChangeEventOnceAndKeepsACopy) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject* Sender) {
        ++changes;
        EXPECT_EQ(Sender, &picture);
    };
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

TEST(Picture, ReloadingTheHeldBitmapFiresTheChangeEvent) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject*) { ++changes; };
    picture.Bitmap().LoadFromResourceID(101);
    EXPECT_EQ(changes, 1);
}

TEST(Bitmap, TheTileSheetMeasuresAsSixteenTilesOfSixteenPixels) {
    TBitmap sheet;
    sheet.LoadFromResourceID(101);
    ASSERT_EQ(sheet.Width(), 64);
    ASSERT_EQ(sheet.Height(), 64);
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
    seam::HideResource(101, false);
    EXPECT_NO_THROW(bitmap.LoadFromResourceID(101));
}

TEST(Bitmap, ResizingKeepsThePixelsThatStillFit) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.Canvas().SetPixel(1, 1, clRed);
    bitmap.SetSize(10, 3);
    EXPECT_EQ(bitmap.Canvas().GetPixel(1, 1), clRed);
    EXPECT_EQ(bitmap.Canvas().GetPixel(9, 2), clWhite);
}

} // namespace
