#include "tests/support/Well.h"

#include <stdexcept>

const TBitmap& TileSheet() {
    static const auto sheet = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromResourceID(kTileSheetResource);
        return bitmap;
    }();
    return *sheet;
}

Well::Well(std::uint32_t ASeed) : Well(ASeed, TileSheet()) {}

Well::Well(std::uint32_t ASeed, const TBitmap& ATiles) {
    seam::FixRandomSeed(ASeed);
    const int tileSize = ATiles.Width() / 4;
    FPicture.SetSize((kWellRight + 1) * tileSize, (kWellBottom + 1) * tileSize);
    FGame = std::make_unique<TDispGroup>(ATiles, kWellLeft, kWellTop, kWellRight, kWellBottom);
    FGame->Canvas = &FPicture.Canvas();
    redraw();
}

Well::~Well() {
    seam::FixRandomSeed(std::nullopt);
}

void Well::redraw() {
    canvas().FillRect(Rect(0, 0, FPicture.Width(), FPicture.Height()));
    FGame->DrawWalls();
    FGame->DrawBoard(kSolidTile);
    FGame->DrawPiece();
}

void Well::fill(const std::vector<std::string>& ARows, int AFirst) {
    int row = AFirst >= 0 ? AFirst : kWellBottom - int(ARows.size());
    for (const std::string& line : ARows) {
        if (line.size() != std::size_t(kWellRight - kWellLeft))
            throw std::invalid_argument("a well row has 14 cells: " + line);
        for (int i = 0; i < int(line.size()); ++i) {
            const char c = line[i];
            const std::int32_t value = c == '#' ? kSolid : c == 'x' ? kRemoved : kEmpty;
            TDispGroupAccess::SetCell(*FGame, kWellLeft + i, row, value);
        }
        ++row;
    }
}

std::vector<std::string> Well::rows(int AFirst, int ALast) const {
    std::vector<std::string> out;
    for (int row = AFirst; row <= ALast; ++row) {
        std::string line;
        for (int col = kWellLeft; col < kWellRight; ++col) {
            const std::int32_t v = FGame->Cell(col, row);
            line += v == kSolid ? '#' : v == kRemoved ? 'x' : v == kEmpty ? '.' : '?';
        }
        out.push_back(line);
    }
    return out;
}

TDiamonds& Well::place(int AKind, int ACol, int ARow, int ATile) {
    TDispGroupAccess::SetPiece(*FGame, std::make_unique<TDiamonds>(ATile, ACol, ARow, AKind));
    return piece();
}

int Well::tileAt(int ACol, int ARow) {
    const TCanvas& sheet = TileSheet().Canvas();
    const int x0 = ACol * 16, y0 = ARow * 16;
    bool white = true;
    for (int y = 0; y < 16 && white; ++y)
        for (int x = 0; x < 16 && white; ++x)
            white = canvas().GetPixel(x0 + x, y0 + y) == clWhite;
    if (white)
        return -1;
    for (int tile = 0; tile < 16; ++tile) {
        bool same = true;
        for (int y = 0; y < 16 && same; ++y)
            for (int x = 0; x < 16 && same; ++x)
                same = canvas().GetPixel(x0 + x, y0 + y) ==
                       sheet.GetPixel((tile % 4) * 16 + x, (tile / 4) * 16 + y);
        if (same)
            return tile;
    }
    return -2;
}

std::string ShapeText(const TShape& AShape) {
    std::string out;
    for (int r = 1; r <= 3; ++r) {
        if (r > 1)
            out += '/';
        for (int c = 1; c <= 3; ++c)
            out += char('0' + AShape(r, c));
    }
    return out;
}

TShape ShapeFrom(const std::string& ARows) {
    TShape shape;
    int r = 1, c = 1;
    for (char ch : ARows) {
        if (ch == '/') {
            ++r;
            c = 1;
        } else {
            shape(r, c++) = ch - '0';
        }
    }
    return shape;
}
