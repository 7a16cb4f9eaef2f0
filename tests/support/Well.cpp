/*
 * Drives a game for tests and records what it reports. Each step runs on the game first, then the
 * virtual show() reads the game's changes: Well turns them into a sketch of one number a cell, and
 * Scene also paints them on its picture. Cells can be set and read back as text, and the picture
 * can be matched against the tile sheet.
 */
#include "tests/support/Well.h"

#include <stdexcept>

void PrintTo(const Shape& AShape, std::ostream* AOut) {
    *AOut << ShapeText(AShape);
}

void PrintTo(const SceneChange& AChange, std::ostream* AOut) {
    // Indexed by the enum's value, so the names must keep the order of SceneChange::What.
    static const char* const kNames[] = {"ClearScene",    "Tile",      "PieceTile", "EraseCell",
                                         "ClearInterior", "GridLines", "Score",     "GameOver"};
    *AOut << kNames[int(AChange.Kind)] << "(" << AChange.Col << "," << AChange.Row << ","
          << AChange.Value << ")";
}

const TBitmap& TileSheet() {
    static const auto sheet = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromResourceID(kTileSheetResource);
        return bitmap;
    }();
    return *sheet;
}

Well::Well(std::uint32_t ASeed, std::int32_t ATileCount) {
    // The seed is fixed before the game is made, so that anything drawn during construction
    // follows it too.
    seam::FixRandomSeed(ASeed);
    FGame = std::make_unique<Game>(ATileCount);
}

Well::~Well() {
    seam::FixRandomSeed(std::nullopt);
}

void Well::show() {
    using What = SceneChange::What;
    for (const SceneChange& change : FGame->Changes()) {
        // The index is formed for each change, so Col and Row must lie within the sketch even for
        // kinds that ignore them.
        int& cell = FSketch[std::size_t(change.Row * kWellColumns + change.Col)];
        switch (change.Kind) {
        case What::ClearScene:
            FSketch.fill(kBlank);
            break;
        case What::Tile:
            cell = change.Value;
            break;
        case What::PieceTile:
            // The offset keeps a piece's tile apart from a plain one: tile 5 is stored as 105.
            cell = kPieceTile + change.Value;
            break;
        case What::EraseCell:
            cell = kBlank;
            break;
        case What::ClearInterior:
            sketchInterior(kBlank);
            break;
        case What::GridLines:
            sketchInterior(kUnderLines);
            break;
        case What::GameOver:
            sketchInterior(kUnderText);
            break;
        case What::Score:
            break;
        }
    }
}

void Well::sketchInterior(int AShows) {
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            FSketch[std::size_t(row * kWellColumns + col)] = AShows;
}

void Well::fill(const std::vector<std::string>& ARows, int AFirst) {
    // A negative AFirst aligns the rows with the bottom: two strings go to rows 18 and 19.
    int row = AFirst >= 0 ? AFirst : kWellBottom - int(ARows.size());
    for (const std::string& line : ARows) {
        // Rows before a string of the wrong length have already been set when this throws.
        if (line.size() != std::size_t(kWellRight - kWellLeft))
            throw std::invalid_argument("a well row has 14 cells: " + line);
        for (int i = 0; i < int(line.size()); ++i) {
            const char c = line[i];
            // Any character but '#' and 'x' makes an empty cell.
            const std::int32_t value = c == '#' ? kSolid : c == 'x' ? kRemoved : kEmpty;
            GameAccess::SetCell(*FGame, kWellLeft + i, row, value);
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

Piece& Well::place(int AKind, int ACol, int ARow, int ATile) {
    piece() = Piece(ATile, ACol, ARow, AKind);
    return piece();
}

Scene::Scene(std::uint32_t ASeed) : Scene(ASeed, TileSheet()) {}

// The base is built before FPainter exists, so a temporary painter counts the tiles for it.
Scene::Scene(std::uint32_t ASeed, const TBitmap& ATiles)
    : Well(ASeed, ScenePainter(ATiles).TileCount()) {
    FPainter = std::make_unique<ScenePainter>(ATiles);
    FPicture.SetSize(FPainter->SceneWidth(), FPainter->SceneHeight());
    // Painting needs the painter and the sized picture, so this comes last.
    redraw();
}

void Scene::show() {
    Well::show();
    FPainter->Paint(canvas(), game().Changes());
}

void Scene::redraw() {
    // The clock's state is put back afterwards, whatever Start() did to it.
    const bool running = game().Running();
    step([](Game& AGame) { AGame.Start(); });
    GameAccess::SetRunning(game(), running);
}

// Compares whole 16-pixel tiles with the real sheet, even when the scene was given another one.
// White is tested first, so an all-white tile would give -1, and of equal tiles the lowest number
// wins.
int Scene::tileAt(int ACol, int ARow) {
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
        // The sheet holds four tiles a row: tile 6 starts at x = 32, y = 16.
        for (int y = 0; y < 16 && same; ++y)
            for (int x = 0; x < 16 && same; ++x)
                same = canvas().GetPixel(x0 + x, y0 + y) ==
                       sheet.GetPixel((tile % 4) * 16 + x, (tile / 4) * 16 + y);
        if (same)
            return tile;
    }
    return -2;
}

std::string ShapeText(const Shape& AShape) {
    std::string out;
    for (int r = 1; r <= 3; ++r) {
        if (r > 1)
            out += '/';
        for (int c = 1; c <= 3; ++c)
            out += char('0' + AShape(r, c));
    }
    return out;
}

Shape ShapeFrom(const std::string& ARows) {
    Shape shape;
    int r = 1, c = 1;
    for (char ch : ARows) {
        if (ch == '/') {
            ++r;
            c = 1;
        } else {
            // Row and column count from 1 and are not checked here, so the text must keep to three
            // rows of three digits.
            shape(r, c++) = ch - '0';
        }
    }
    return shape;
}
