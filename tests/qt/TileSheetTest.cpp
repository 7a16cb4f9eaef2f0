// The committed tile sheet and icon, byte by byte.

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads two committed image files as raw bytes and checks their headers and pixels against fixed
// expectations, decoding them by hand rather than through an image plugin. ReadFile loads a file
// whole and yields an empty string when it cannot be opened, which the size assertions in both
// SetUps then catch. U32 and U16 pick header fields out of those bytes. The sheet tests go through
// TilePixel to Pixel, while the icon tests work on the images ReadIco unpacks once per test and on
// the PNG loaded beside them.
std::string ReadFile(const std::string& APath) {
    std::ifstream file(APath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Little-endian: bytes 36 00 00 00 (hex) give 54. Each char goes through uint8_t first, since a
// signed char of 0x80 or more would spread its sign over the higher bytes; the top byte is widened
// to unsigned before its shift to keep out of the sign bit. AAt + 3 must lie inside the string.
std::uint32_t U32(const std::string& ABytes, std::size_t AAt) {
    return std::uint8_t(ABytes[AAt]) | std::uint8_t(ABytes[AAt + 1]) << 8 |
           std::uint8_t(ABytes[AAt + 2]) << 16 | std::uint32_t(std::uint8_t(ABytes[AAt + 3])) << 24;
}

std::uint16_t U16(const std::string& ABytes, std::size_t AAt) {
    return std::uint16_t(std::uint8_t(ABytes[AAt]) | std::uint8_t(ABytes[AAt + 1]) << 8);
}

struct Rgb {
    int r, g, b;
    // Weighted brightness times 1000, left undivided so that equal and unequal comparisons stay
    // exact; white is 255000.
    int Luma() const { return 299 * r + 587 * g + 114 * b; }
};

class TileSheet : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = ReadFile(KOBBLET_SOURCE_DIR "/resources/tiles.bmp");
        // A fatal failure here keeps the test body from running, so Pixel can index without checks
        // of its own. 12288 is 64 rows of 192 bytes.
        ASSERT_EQ(bytes.size(), 14u + 40u + 12288u);
    }
    // Sheet pixel (x, y), y counted from the top of the picture.
    Rgb Pixel(int x, int y) const {
        // Rows are stored bottom-up, hence 63 - y, and 192 bytes (64 pixels of 3) is already a
        // multiple of four, so no row padding enters the sum. Pixel(0, 0) starts at 54 + 63 * 192
        // = 12150. The bytes lie in the order blue, green, red.
        const std::size_t at = 54 + std::size_t(63 - y) * 192 + std::size_t(x) * 3;
        return {std::uint8_t(bytes[at + 2]), std::uint8_t(bytes[at + 1]), std::uint8_t(bytes[at])};
    }
    Rgb TilePixel(int tile, int x, int y) const {
        // Tiles run four to a row, left to right from the top: tile 5 at (7, 7) is sheet pixel
        // (23, 23).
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
        // Packed as red, green, blue from the high byte down: 0xD2403C asks for 210, 64 and 60,
        // each mean allowed to be 4 off.
        const std::uint32_t want = averages[tile];
        EXPECT_NEAR(r / 256.0, int(want >> 16), 4) << "tile " << tile;
        EXPECT_NEAR(g / 256.0, int(want >> 8 & 0xFF), 4) << "tile " << tile;
        EXPECT_NEAR(b / 256.0, int(want & 0xFF), 4) << "tile " << tile;
    }
}

TEST_F(TileSheet, BlocksAreLitFromTheTopLeftAroundASunkenPanel) {
    // Tile 0 is left out because it has no lit edges; the wall test covers it.
    for (int tile = 1; tile < 16; ++tile) {
        const int panel = TilePixel(tile, 7, 7).Luma();
        // The sampled panel corners are (4, 5) and (11, 10), so x = 3 must already show another
        // brightness.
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
    // The samples place the frame outside 3..12, the line on 3 and 12, and the inner square from 4
    // to 11.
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
            // Only the exact colour (255, 0, 255) fails; a neighbour such as (254, 0, 255) passes.
            EXPECT_FALSE(p.r == 255 && p.g == 0 && p.b == 255) << x << "," << y;
        }
}

// One image of the icon file, read back: its size, its depth and its pixels.
struct IcoImage {
    // These come from the icon's directory entry, not from the image data. Picture stays null when
    // the data is in neither of the two forms ReadIco decodes.
    int Size = 0, Bits = 0, Colours = 0;
    QImage Picture;
};

// The images of an .ico, each decoded here (a 16-colour bitmap with its mask,
// or a PNG), since Qt's own ICO reader is a plugin that may be missing.
std::vector<IcoImage> ReadIco(const std::string& AIco) {
    std::vector<IcoImage> images;
    for (int i = 0; i < U16(AIco, 4); ++i) {
        // A 6-byte header comes first, then one 16-byte directory entry per image.
        const std::size_t entry = 6 + 16 * std::size_t(i);
        IcoImage image;
        // One byte cannot hold 256, so the format writes it as 0.
        image.Size = std::uint8_t(AIco[entry]) == 0 ? 256 : std::uint8_t(AIco[entry]);
        image.Colours = std::uint8_t(AIco[entry + 2]);
        image.Bits = U16(AIco, entry + 6);
        // The entry holds the length at 8 and the file offset at 12. substr throws if the offset
        // is past the end, and shortens a length that runs over it.
        const std::string data = AIco.substr(U32(AIco, entry + 12), U32(AIco, entry + 8));
        if (data.starts_with("\x89PNG")) {
            image.Picture.loadFromData(reinterpret_cast<const uchar*>(data.data()),
                                       int(data.size()), "PNG");
        } else if (U16(data, 14) == 4) {
            // Both strides are rounded up to whole 32-bit words: for n = 24, 96 bits of colour
            // take 12 bytes and 24 bits of mask take 4.
            const int n = image.Size, xorRow = (n * 4 + 31) / 32 * 4, andRow = (n + 31) / 32 * 4;
            // The colour rows follow a 40-byte header and 16 palette entries of 4 bytes, so they
            // start at 104; for n = 32 the mask starts at 104 + 16 * 32 = 616.
            const std::size_t pixels = 40 + 16 * 4, mask = pixels + std::size_t(xorRow * n);
            image.Picture = QImage(n, n, QImage::Format_ARGB32);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const std::size_t row = std::size_t(n - 1 - y);
                    // Two pixels share a byte, the left one in the high half.
                    const int index = (std::uint8_t(data[pixels + row * xorRow + x / 2]) >>
                                       (x % 2 == 0 ? 4 : 0)) &
                                      15;
                    // A set mask bit means transparent, with the leftmost pixel in the top bit.
                    const bool clear =
                        std::uint8_t(data[mask + row * andRow + x / 8]) & (0x80 >> (x % 8));
                    const std::size_t c = 40 + 4 * std::size_t(index);
                    image.Picture.setPixel(x, y,
                                           clear ? qRgba(0, 0, 0, 0)
                                                 : qRgb(std::uint8_t(data[c + 2]),
                                                        std::uint8_t(data[c + 1]),
                                                        std::uint8_t(data[c])));
                }
        }
        // Added even when nothing was decoded, so an unreadable image shows up in the tests as a
        // null picture instead of vanishing from the list.
        images.push_back(image);
    }
    return images;
}

// The program's icon file beside its 32 x 32 picture (MAINICON.png).
class IconFile : public ::testing::Test {
protected:
    void SetUp() override {
        ico = ReadFile(KOBBLET_SOURCE_DIR "/resources/MAINICON.ico");
        ASSERT_GE(ico.size(), 6u + 16u);
        ASSERT_EQ(U16(ico, 2), 1) << "an icon";
        images = ReadIco(ico);
        // A PNG that fails to load stays a null image through the conversion, and the size
        // assertion stops the test.
        png = QImage(KOBBLET_SOURCE_DIR "/resources/MAINICON.png")
                  .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.size(), QSize(32, 32));
    }
    const IcoImage& Image(int ASize) const {
        // Returned for a size the file lacks: its null picture and zero depth make the callers'
        // checks fail. It is static so the returned reference outlives the call.
        static const IcoImage none;
        for (const IcoImage& image : images)
            if (image.Size == ASize)
                return image;
        return none;
    }
    std::string ico;
    std::vector<IcoImage> images;
    QImage png;
};

TEST_F(IconFile, HasTheSizesWindowsAsksFor) {
    std::vector<int> sizes;
    for (const IcoImage& image : images) {
        sizes.push_back(image.Size);
        EXPECT_FALSE(image.Picture.isNull()) << image.Size << " is readable";
        EXPECT_EQ(image.Picture.size(), QSize(image.Size, image.Size));
    }
    // Vector equality also fixes the order in the file and rules out duplicates.
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));
}

TEST_F(IconFile, Its32PixelImageIsTheSixteenColourIconAndThePngsTwin) {
    const IcoImage& icon = Image(32);
    EXPECT_EQ(icon.Colours, 16) << "sixteen colours";
    EXPECT_EQ(icon.Bits, 4) << "four bits a pixel";
    ASSERT_FALSE(icon.Picture.isNull());
    // Whole ARGB values are compared, so where the mask clears a pixel the PNG must have zero
    // colour as well as zero alpha.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(icon.Picture.pixel(x, y), png.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(QColor(png.pixel(5, 5)), QColor(Qt::cyan)) << "a cyan well";
}

TEST_F(IconFile, EveryOtherSizeIsTheIconsPixelsScaledByWholeFactors) {
    const QImage half = Image(16).Picture;
    ASSERT_FALSE(half.isNull());
    // The 16-pixel image takes one pixel of each 2 x 2 block, the same one
    // in every block.
    int matchedCorner = -1;
    // The corner number holds the x offset in its low bit and the y offset above it: corner 3
    // reads (2x + 1, 2y + 1). The first mismatch drops a corner and moves on to the next.
    for (int corner = 0; corner < 4 && matchedCorner < 0; ++corner) {
        bool all = true;
        for (int y = 0; y < 16 && all; ++y)
            for (int x = 0; x < 16 && all; ++x)
                all = half.pixel(x, y) == png.pixel(2 * x + corner % 2, 2 * y + corner / 2);
        if (all)
            matchedCorner = corner;
    }
    EXPECT_GE(matchedCorner, 0) << "the 16-pixel image is every other pixel of the icon";
    // Size is the source width times Factor plus Border on both sides: 16 + 2 * 4 = 24, 16 * 3 =
    // 48, 32 * 8 = 256.
    const struct {
        int Size;
        const QImage& From;
        int Factor, Border;
    } cases[] = {{24, half, 1, 4}, {48, half, 3, 0}, {256, png, 8, 0}};
    for (const auto& c : cases) {
        const QImage picture = Image(c.Size).Picture;
        ASSERT_FALSE(picture.isNull()) << c.Size;
        for (int y = 0; y < c.Size; ++y)
            for (int x = 0; x < c.Size; ++x) {
                const int fx = (x - c.Border) / c.Factor, fy = (y - c.Border) / c.Factor;
                // Division truncates towards zero, so with a factor above 1 a spot inside the
                // border could come out as index 0; testing x and y themselves avoids that. At
                // size 24, x = 20 gives fx = 16, past the source, and must be transparent.
                const bool inside =
                    x >= c.Border && y >= c.Border && fx < c.From.width() && fy < c.From.height();
                const QRgb expected = inside ? c.From.pixel(fx, fy) : qRgba(0, 0, 0, 0);
                // Fully transparent pixels count as equal whatever colour they carry.
                ASSERT_EQ(qAlpha(picture.pixel(x, y)) == 0 ? qRgba(0, 0, 0, 0)
                                                           : picture.pixel(x, y),
                          qAlpha(expected) == 0 ? qRgba(0, 0, 0, 0) : expected)
                    << c.Size << " at " << x << "," << y;
            }
    }
    EXPECT_EQ(Image(16).Bits, 4);
    EXPECT_EQ(Image(24).Bits, 4);
    EXPECT_EQ(Image(48).Bits, 4);
}

} // namespace
