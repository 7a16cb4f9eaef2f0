// Writes the game's pictures: the tile sheet (tiles.bmp, bitmap 101) and the
// program's icon (MAINICON as .ico and .png). The output depends on nothing
// but this file, so running it again gives the same bytes.
//
//   make_resources <output folder> [--preview <tiles-x8.png>]

#include "tools/IconSizes.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 16;
constexpr int kSheet = 64;

struct Rgb {
    int r, g, b;
};

// Each tile's average colour: the wall frame, the landed grey, the flash red,
// an unused orange, eleven piece colours and an unused pale green.
constexpr std::array<std::uint32_t, 16> kAverages = {
    0xC2BEC2, 0xB6B2B6, 0xD2403C, 0xD27E3C, 0x3C9CD2, 0x5AD23C, 0x8B3CD2, 0xD3C33A,
    0x5DB0AB, 0xC23CD2, 0xFB8A98, 0x659000, 0x4E65BF, 0x9C91F8, 0xD494BA, 0xA0D99E};

Rgb FromHex(std::uint32_t hex) {
    return {int(hex >> 16) & 0xFF, int(hex >> 8) & 0xFF, int(hex) & 0xFF};
}

int Clamp(double v) {
    return std::clamp(int(std::lround(v)), 0, 255);
}

using Tile = std::array<std::array<Rgb, kTile>, kTile>; // [y][x]

Rgb Average(const Tile& tile) {
    long r = 0, g = 0, b = 0;
    for (const auto& row : tile)
        for (const Rgb& p : row) {
            r += p.r;
            g += p.g;
            b += p.b;
        }
    const long n = kTile * kTile;
    return {int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)};
}

// The wall: a lavender-grey border three pixels wide around a 10 x 10 pale
// cream square edged by a one-pixel khaki line. The border colour is chosen
// so that the tile averages to its table colour.
Tile WallTile(Rgb average) {
    const Rgb khaki{189, 183, 107}, cream{250, 246, 222};
    const int ring = 36, inner = 64, border = 256 - ring - inner;
    auto solve = [&](int avg, int k, int c) {
        return Clamp((avg * 256.0 - k * ring - c * inner) / border);
    };
    const Rgb lavender{solve(average.r, khaki.r, cream.r), solve(average.g, khaki.g, cream.g),
                       solve(average.b, khaki.b, cream.b)};
    Tile tile{};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const bool inSquare = x >= 3 && x <= 12 && y >= 3 && y <= 12;
            const bool onEdge = inSquare && (x == 3 || x == 12 || y == 3 || y == 12);
            tile[y][x] = !inSquare ? lavender : onEdge ? khaki : cream;
        }
    return tile;
}

enum class Part { Light, Body, Panel, Dark };

// One bevelled block shape for every other tile: light top and left edges,
// dark bottom and right edges, and a sunken inner panel at columns 4 to 11,
// rows 5 to 10.
Part BlockPart(int x, int y) {
    if (x >= 4 && x <= 11 && y >= 5 && y <= 10)
        return Part::Panel;
    const int top = y, left = x, bottom = kTile - 1 - y, right = kTile - 1 - x;
    if (std::min({top, left, bottom, right}) >= 2)
        return Part::Body;
    return std::min(top, left) <= std::min(bottom, right) ? Part::Light : Part::Dark;
}

Rgb Shade(Rgb base, Part part, double contrast) {
    const double gray = (base.r + base.g + base.b) / 3.0;
    auto channel = [&](int c) -> double {
        switch (part) {
        case Part::Light:
            return c * (1 + 0.35 * contrast);
        case Part::Dark:
            return c * (1 - 0.4 * contrast);
        // Sunken and more saturated: pushed away from grey, then darkened.
        case Part::Panel:
            return (gray + (c - gray) * (1 + 0.35 * contrast)) * (1 - 0.15 * contrast);
        case Part::Body:
            return c;
        }
        return c;
    };
    return {Clamp(channel(base.r)), Clamp(channel(base.g)), Clamp(channel(base.b))};
}

Tile BlockTile(Rgb base, double contrast) {
    Tile tile{};
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            tile[y][x] = Shade(base, BlockPart(x, y), contrast);
    return tile;
}

// Finds the body colour whose block averages to the wanted colour, softening
// the bevel for colours too close to the ends of the range.
Tile FittedBlockTile(Rgb wanted) {
    for (double contrast = 1.0; contrast > 0.05; contrast -= 0.1) {
        double r = wanted.r, g = wanted.g, b = wanted.b;
        for (int step = 0; step < 60; ++step) {
            const Rgb got = Average(BlockTile({Clamp(r), Clamp(g), Clamp(b)}, contrast));
            r = std::clamp(r + (wanted.r - got.r), 0.0, 255.0);
            g = std::clamp(g + (wanted.g - got.g), 0.0, 255.0);
            b = std::clamp(b + (wanted.b - got.b), 0.0, 255.0);
        }
        const Tile tile = BlockTile({Clamp(r), Clamp(g), Clamp(b)}, contrast);
        const Rgb got = Average(tile);
        if (std::abs(got.r - wanted.r) <= 1 && std::abs(got.g - wanted.g) <= 1 &&
            std::abs(got.b - wanted.b) <= 1)
            return tile;
    }
    std::fprintf(stderr, "make_resources: no block fits %02X%02X%02X\n", wanted.r, wanted.g,
                 wanted.b);
    std::exit(1);
}

// The sheet as rows top to bottom, each pixel red, green, blue.
std::vector<std::vector<Rgb>> TileSheet() {
    std::vector<std::vector<Rgb>> sheet(kSheet, std::vector<Rgb>(kSheet));
    for (int t = 0; t < 16; ++t) {
        const Rgb average = FromHex(kAverages[t]);
        const Tile tile = t == 0 ? WallTile(average) : FittedBlockTile(average);
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) {
                Rgb p = tile[y][x];
                // Magenta is the key colour of transparent drawing; the sheet
                // never holds it.
                if (p.r == 255 && p.g == 0 && p.b == 255)
                    p.g = 1;
                sheet[(t / 4) * kTile + y][(t % 4) * kTile + x] = p;
            }
    }
    return sheet;
}

void Put16(std::string& out, unsigned v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutInfoHeader(std::string& out, int width, int height, int bits, std::uint32_t imageSize,
                   int colours) {
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height));
    Put16(out, 1);
    Put16(out, unsigned(bits));
    Put32(out, 0); // BI_RGB
    Put32(out, imageSize);
    Put32(out, 0); // no resolution
    Put32(out, 0);
    Put32(out, std::uint32_t(colours));
    Put32(out, 0);
}

std::string TileSheetBmp(const std::vector<std::vector<Rgb>>& sheet) {
    const std::uint32_t pixelBytes = kSheet * kSheet * 3;
    std::string out = "BM";
    Put32(out, 14 + 40 + pixelBytes);
    Put32(out, 0);
    Put32(out, 14 + 40);
    PutInfoHeader(out, kSheet, kSheet, 24, pixelBytes, 0);
    for (int y = kSheet - 1; y >= 0; --y) // bottom-up
        for (const Rgb& p : sheet[y]) {
            out += char(p.b);
            out += char(p.g);
            out += char(p.r);
        }
    return out;
}

// --- the icon: 32 x 32 in the sixteen standard colours ----------------------

constexpr std::array<Rgb, 16> kPalette = {{{0, 0, 0},
                                           {128, 0, 0},
                                           {0, 128, 0},
                                           {128, 128, 0},
                                           {0, 0, 128},
                                           {128, 0, 128},
                                           {0, 128, 128},
                                           {192, 192, 192},
                                           {128, 128, 128},
                                           {255, 0, 0},
                                           {0, 255, 0},
                                           {255, 255, 0},
                                           {0, 0, 255},
                                           {255, 0, 255},
                                           {0, 255, 255},
                                           {255, 255, 255}}};
enum : int {
    Black = 0,
    Green = 2,
    Teal = 6,
    Silver = 7,
    Grey = 8,
    Red = 9,
    Lime = 10,
    Yellow = 11,
    Cyan = 14,
    White = 15,
    None = -1
};

using Icon = std::array<std::array<int, 32>, 32>; // [y][x], None is transparent

void Fill(Icon& icon, int x0, int y0, int w, int h, int colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            icon[y][x] = colour;
}

void GreyBlock(Icon& icon, int x0, int y0) {
    Fill(icon, x0, y0, 10, 10, Silver);
    Fill(icon, x0, y0, 10, 1, White);
    Fill(icon, x0, y0, 1, 10, White);
    Fill(icon, x0, y0 + 9, 10, 1, Grey);
    Fill(icon, x0 + 9, y0, 1, 10, Grey);
    Fill(icon, x0 + 3, y0 + 3, 4, 4, Grey);
}

// A cyan well holding a small green piece and a few red, yellow and green
// blocks, beside four large grey bevelled blocks along its right and bottom.
Icon MainIcon() {
    Icon icon;
    for (auto& row : icon)
        row.fill(None);
    Fill(icon, 0, 0, 22, 22, Cyan);
    Fill(icon, 0, 0, 22, 1, Teal);
    Fill(icon, 0, 0, 1, 22, Teal);
    Fill(icon, 21, 0, 1, 22, Teal);
    Fill(icon, 0, 21, 22, 1, Teal);
    for (int x : {8, 11, 14})
        Fill(icon, x, 3, 3, 3, Lime);
    Fill(icon, 11, 6, 3, 3, Lime);
    const std::array<std::array<int, 3>, 6> landed = {{{2, 18, Red},
                                                       {5, 18, Yellow},
                                                       {8, 18, Green},
                                                       {14, 18, Red},
                                                       {17, 18, Green},
                                                       {17, 15, Yellow}}};
    for (const auto& b : landed) {
        Fill(icon, b[0], b[1], 3, 3, b[2]);
        Fill(icon, b[0] + 2, b[1], 1, 3, Black);
    }
    GreyBlock(icon, 22, 1);
    GreyBlock(icon, 22, 11);
    GreyBlock(icon, 1, 22);
    GreyBlock(icon, 11, 22);
    return icon;
}

QImage IconImage(const Icon& icon) {
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int i = icon[y][x];
            image.setPixel(x, y,
                           i == None ? qRgba(0, 0, 0, 0)
                                     : qRgb(kPalette[i].r, kPalette[i].g, kPalette[i].b));
        }
    return image;
}

// A picture in the icon's colours as palette indexes, None where clear.
std::vector<std::vector<int>> Indexes(const QImage& image) {
    std::vector<std::vector<int>> grid(image.height(), std::vector<int>(image.width(), None));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            for (int i = 0; i < int(kPalette.size()); ++i)
                if (kPalette[i].r == qRed(p) && kPalette[i].g == qGreen(p) &&
                    kPalette[i].b == qBlue(p))
                    grid[y][x] = i;
        }
    return grid;
}

// One image of the icon as a 16-colour bitmap: its header (twice its height,
// for the pixels and the mask), the palette, the pixels bottom up at four bits
// each, and the mask of the clear pixels at one bit each, every row a whole
// number of 32-bit words.
std::string SixteenColourImage(const std::vector<std::vector<int>>& grid) {
    const int size = int(grid.size());
    const int xorRow = (size * 4 + 31) / 32 * 4, andRow = (size + 31) / 32 * 4;
    std::string out;
    PutInfoHeader(out, size, 2 * size, 4, std::uint32_t((xorRow + andRow) * size), 16);
    for (const Rgb& c : kPalette) {
        out += char(c.b);
        out += char(c.g);
        out += char(c.r);
        out += char(0);
    }
    for (int y = size - 1; y >= 0; --y) {
        std::string row(std::size_t(xorRow), '\0');
        for (int x = 0; x < size; ++x)
            row[std::size_t(x / 2)] |= char(std::max(grid[y][x], 0) << (x % 2 == 0 ? 4 : 0));
        out += row;
    }
    for (int y = size - 1; y >= 0; --y) {
        std::string row(std::size_t(andRow), '\0');
        for (int x = 0; x < size; ++x)
            if (grid[y][x] == None)
                row[std::size_t(x / 8)] |= char(0x80 >> (x % 8));
        out += row;
    }
    return out;
}

// Windows keeps an icon's 256-pixel image as a PNG.
std::string PngImage(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toStdString();
}

// The icon file: 16, 24, 32 and 48 pixels in the icon's sixteen colours (the
// 32 one is the icon itself, the picture the about box shows) and 256 pixels
// as a PNG, each scaled as the desktop icons on Linux are (tools/IconSizes.h).
std::string IconIco(const Icon& icon) {
    const QImage picture = IconImage(icon);
    std::vector<std::pair<int, std::string>> images;
    for (const int size : {16, 24, 32, 48})
        images.emplace_back(size, SixteenColourImage(Indexes(IconAtSize(picture, size))));
    images.emplace_back(256, PngImage(IconAtSize(picture, 256)));
    std::string out;
    Put16(out, 0);
    Put16(out, 1); // an icon
    Put16(out, unsigned(images.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const auto& [size, bytes] : images) {
        const bool png = size == 256;
        out += char(size % 256); // 0 stands for 256
        out += char(size % 256);
        out += char(png ? 0 : 16);
        out += char(0);
        Put16(out, 1);
        Put16(out, png ? 32 : 4);
        Put32(out, std::uint32_t(bytes.size()));
        Put32(out, offset);
        offset += std::uint32_t(bytes.size());
    }
    for (const auto& image : images)
        out += image.second;
    return out;
}

bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: make_resources <output folder> [--preview <png>]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const auto sheet = TileSheet();
    const Icon icon = MainIcon();
    bool ok = Write(folder + "/tiles.bmp", TileSheetBmp(sheet)) &&
              Write(folder + "/MAINICON.ico", IconIco(icon)) &&
              IconImage(icon).save(QString::fromStdString(folder + "/MAINICON.png"), "PNG");
    if (ok && argc == 4) {
        QImage preview(kSheet, kSheet, QImage::Format_RGB32);
        for (int y = 0; y < kSheet; ++y)
            for (int x = 0; x < kSheet; ++x)
                preview.setPixel(x, y, qRgb(sheet[y][x].r, sheet[y][x].g, sheet[y][x].b));
        ok = preview.scaled(kSheet * 8, kSheet * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                 .save(QString::fromUtf8(argv[3]), "PNG");
    }
    if (!ok) {
        std::fprintf(stderr, "make_resources: cannot write to %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
