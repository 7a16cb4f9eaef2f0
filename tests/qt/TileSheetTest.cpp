// The committed tile sheet and icon, byte by byte.

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::string& APath) {
    std::ifstream file(APath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::uint32_t U32(const std::string& ABytes, std::size_t AAt) {
    return std::uint8_t(ABytes[AAt]) | std::uint8_t(ABytes[AAt + 1]) << 8 |
           std::uint8_t(ABytes[AAt + 2]) << 16 | std::uint32_t(std::uint8_t(ABytes[AAt + 3])) << 24;
}

std::uint16_t U16(const std::string& ABytes, std::size_t AAt) {
    return std::uint16_t(std::uint8_t(ABytes[AAt]) | std::uint8_t(ABytes[AAt + 1]) << 8);
}

struct Rgb {
    int r, g, b;
    int Luma() const { return 299 * r + 587 * g + 114 * b; }
};

class TileSheet : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = ReadFile(KOBBLET_SOURCE_DIR "/resources/tiles.bmp");
        ASSERT_EQ(bytes.size(), 14u + 40u + 12288u);
    }
    // Sheet pixel (x, y), y counted from the top of the picture.
    Rgb Pixel(int x, int y) const {
        const std::size_t at = 54 + std::size_t(63 - y) * 192 + std::size_t(x) * 3;
        return {std::uint8_t(bytes[at + 2]), std::uint8_t(bytes[at + 1]), std::uint8_t(bytes[at])};
    }
    Rgb TilePixel(int tile, int x, int y) const {
        return Pixel((tile % 4) * 16 + x, (tile / 4) * 16 + y);
    }
    std::string bytes;
};

TEST_F(TileSheet, IsAnUncompressed24BitBottomUpBitmapWithoutPalette) {
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(U32(bytes, 10), 54u) << "pixels follow the headers";
    EXPECT_EQ(U32(bytes, 14), 40u) << "info header size";
    EXPECT_EQ(int(U32(bytes, 18)), 64);
    EXPECT_EQ(int(U32(bytes, 22)), 64) << "positive height: rows bottom-up";
    EXPECT_EQ(U16(bytes, 26), 1);
    EXPECT_EQ(U16(bytes, 28), 24);
    EXPECT_EQ(U32(bytes, 30), 0u) << "BI_RGB";
    EXPECT_EQ(U32(bytes, 38), 0u) << "no resolution";
    EXPECT_EQ(U32(bytes, 42), 0u);
    EXPECT_EQ(U32(bytes, 46), 0u) << "no colour table";
}

TEST_F(TileSheet, EveryTileAveragesToItsColour) {
    const std::array<std::uint32_t, 16> averages = {
        0xC2BEC2, 0xB6B2B6, 0xD2403C, 0xD27E3C, 0x3C9CD2, 0x5AD23C, 0x8B3CD2, 0xD3C33A,
        0x5DB0AB, 0xC23CD2, 0xFB8A98, 0x659000, 0x4E65BF, 0x9C91F8, 0xD494BA, 0xA0D99E};
    for (int tile = 0; tile < 16; ++tile) {
        int r = 0, g = 0, b = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const Rgb p = TilePixel(tile, x, y);
                r += p.r;
                g += p.g;
                b += p.b;
            }
        const std::uint32_t want = averages[tile];
        EXPECT_NEAR(r / 256.0, int(want >> 16), 4) << "tile " << tile;
        EXPECT_NEAR(g / 256.0, int(want >> 8 & 0xFF), 4) << "tile " << tile;
        EXPECT_NEAR(b / 256.0, int(want & 0xFF), 4) << "tile " << tile;
    }
}

TEST_F(TileSheet, BlocksAreLitFromTheTopLeftAroundASunkenPanel) {
    for (int tile = 1; tile < 16; ++tile) {
        const int panel = TilePixel(tile, 7, 7).Luma();
        EXPECT_EQ(panel, TilePixel(tile, 4, 5).Luma()) << "panel corner, tile " << tile;
        EXPECT_EQ(panel, TilePixel(tile, 11, 10).Luma()) << "panel corner, tile " << tile;
        EXPECT_NE(panel, TilePixel(tile, 3, 5).Luma()) << "panel edge, tile " << tile;
        for (auto [x, y] : {std::pair{8, 0}, {0, 8}})
            EXPECT_GT(TilePixel(tile, x, y).Luma(), panel) << "light edge, tile " << tile;
        for (auto [x, y] : {std::pair{8, 15}, {15, 8}})
            EXPECT_LT(TilePixel(tile, x, y).Luma(), panel) << "dark edge, tile " << tile;
    }
}

TEST_F(TileSheet, TheWallIsAFlatFrameAroundAnEdgedSquare) {
    const Rgb border = TilePixel(0, 0, 0), line = TilePixel(0, 3, 3), inner = TilePixel(0, 7, 7);
    for (auto [x, y] : {std::pair{2, 8}, {13, 8}, {8, 2}, {15, 15}})
        EXPECT_EQ(TilePixel(0, x, y).Luma(), border.Luma()) << x << "," << y;
    for (auto [x, y] : {std::pair{12, 12}, {3, 8}, {8, 12}})
        EXPECT_EQ(TilePixel(0, x, y).Luma(), line.Luma()) << x << "," << y;
    EXPECT_GT(inner.Luma(), line.Luma());
    EXPECT_EQ(TilePixel(0, 11, 11).Luma(), inner.Luma());
    EXPECT_LT(border.r, border.b) << "lavender grey";
}

TEST_F(TileSheet, HoldsNoPixelOfTheKeyColour) {
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb p = Pixel(x, y);
            EXPECT_FALSE(p.r == 255 && p.g == 0 && p.b == 255) << x << "," << y;
        }
}

TEST(Icon, IsA32By32SixteenColourIconAndItsPngTwin) {
    const std::string ico = ReadFile(KOBBLET_SOURCE_DIR "/resources/MAINICON.ico");
    ASSERT_GE(ico.size(), 22u + 40u);
    EXPECT_EQ(U16(ico, 2), 1) << "an icon";
    EXPECT_EQ(U16(ico, 4), 1) << "one image";
    EXPECT_EQ(std::uint8_t(ico[6]), 32);
    EXPECT_EQ(std::uint8_t(ico[7]), 32);
    EXPECT_EQ(std::uint8_t(ico[8]), 16) << "sixteen colours";
    EXPECT_EQ(U16(ico, 22 + 14), 4) << "four bits a pixel";

    const QImage fromIco =
        QImage::fromData(reinterpret_cast<const uchar*>(ico.data()), int(ico.size()), "ICO");
    const QImage png(KOBBLET_SOURCE_DIR "/resources/MAINICON.png");
    ASSERT_EQ(png.size(), QSize(32, 32));
    if (!fromIco.isNull()) { // the ICO reader is a plugin that may be missing
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                EXPECT_EQ(fromIco.pixel(x, y), png.pixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(QColor(png.pixel(5, 5)), QColor(Qt::cyan)) << "a cyan well";
}

} // namespace
