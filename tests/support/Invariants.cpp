#include "tests/support/Invariants.h"

#include <array>

namespace {

std::string At(const char* AWhat, int ACol, int ARow, const char* AEvent) {
    return std::string(AWhat) + " at " + std::to_string(ACol) + "," + std::to_string(ARow) +
           " after " + AEvent;
}

bool IsWall(int ACol, int ARow) {
    return ACol == kWellLeft - 1 || ACol == kWellRight || ARow == kWellTop - 1 ||
           ARow == kWellBottom;
}

} // namespace

std::string Invariants::Broken(const char* AEvent) {
    TDispGroup& game = FWell.game();
    if (TDispGroupAccess::GridRows(game) != std::size_t(kWellBottom + 1))
        return std::string("a grid of another height after ") + AEvent;
    const auto& grid = TDispGroupAccess::Grid(game);
    for (int row = kWellTop - 1; row <= kWellBottom; ++row)
        for (int col = kWellLeft - 1; col <= kWellRight; ++col) {
            const std::int32_t cell = grid[row][col];
            if (IsWall(col, row) && cell != kSolid)
                return At("a broken wall", col, row, AEvent);
            if (cell < kEmpty || cell > kRemoved)
                return At("a cell out of {0, 1, 2}", col, row, AEvent);
        }
    if (!TDispGroupAccess::HasPiece(game))
        return std::string("no piece after ") + AEvent;
    const TDiamonds& piece = game.Piece();
    if (piece.FFalling > 0)
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) {
                if (piece.FShape(r, c) == 0)
                    continue;
                const int col = piece.FCol + c - 1, row = piece.FRow + r - 1;
                if (col < kWellLeft || col >= kWellRight || row < kWellTop || row >= kWellBottom)
                    return At("a live piece outside the well", col, row, AEvent);
                if (game.Cell(col, row) != kEmpty)
                    return At("a live piece on a solid cell", col, row, AEvent);
            }
    if (game.Score() % kPointsPerRow != 0)
        return "a score of " + std::to_string(game.Score()) + " after " + AEvent;
    if (game.Score() < FScore)
        return "the score fell from " + std::to_string(FScore) + " to " +
               std::to_string(game.Score()) + " after " + AEvent;
    FScore = game.Score();
    return {};
}

namespace {
// A cell's corners and centre.
std::vector<std::pair<int, int>> Samples(int ATileSize) {
    if (ATileSize == 1)
        return {{0, 0}};
    const int last = ATileSize - 1, middle = ATileSize / 2;
    return {{0, 0}, {last, 0}, {0, last}, {last, last}, {middle, middle}};
}
} // namespace

bool Invariants::ShowsTile(int ACol, int ARow, int ATile) {
    TDispGroup& game = FWell.game();
    const int size = game.FTileSize;
    const TCanvas& sheet = game.FTiles->Bitmap().Canvas();
    for (auto [x, y] : CellSamples())
        if (FWell.canvas().GetPixel(ACol * size + x, ARow * size + y) !=
            sheet.GetPixel((ATile % 4) * size + x, (ATile / 4) * size + y))
            return false;
    return true;
}

const std::vector<std::pair<int, int>>& Invariants::CellSamples() {
    if (FSamples.empty() || FSampledSize != FWell.game().FTileSize) {
        FSamples = Samples(FWell.game().FTileSize);
        FSampledSize = FWell.game().FTileSize;
    }
    return FSamples;
}

std::string Invariants::SolidCellNotShown() {
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            if (FWell.game().Cell(col, row) == kSolid && !ShowsTile(col, row, kSolidTile))
                return At("a solid cell not shown", col, row, "a tick");
    return {};
}

std::string Invariants::BeliefNotShown(const char* AEvent) {
    TDispGroup& game = FWell.game();
    const int size = game.FTileSize;
    // Read straight from the pixels: this runs after every event of a fuzz.
    const TPixels& shown = FWell.picture().Pixels();
    const TPixels& sheet = game.FTiles->Bitmap().Pixels();
    const auto& samples = CellSamples();
    auto pixel = [&](int AX, int AY) {
        return AX < shown.Width && AY < shown.Height ? shown.Line(AY)[AX] : 0;
    };
    std::string broken;
    TDispGroupAccess::ForEachBelief(game, [&](int ACol, int ARow, std::int64_t AValue, bool AFill) {
        if (!broken.empty())
            return;
        const int tileX = int(AValue % 4) * size, tileY = int(AValue / 4) * size;
        for (auto [x, y] : samples) {
            const std::uint32_t expected =
                AFill ? TCanvas::ToPixel(TColor(AValue)) : sheet.Line(tileY + y)[tileX + x];
            if (pixel(ACol * size + x, ARow * size + y) != expected) {
                broken = At(AFill ? "a cell believed erased that is not"
                                  : "a cell believed to show a tile it does not",
                            ACol, ARow, AEvent);
                return;
            }
        }
    });
    return broken;
}

void NearlyFillARow(Well& AWell, std::uint32_t ARandom) {
    const TDiamonds& piece = AWell.game().Piece();
    const int row = kWellBottom - 1 - int(ARandom % 6);
    const int gap = kWellLeft + int((ARandom / 6) % (kWellRight - kWellLeft));
    for (int col = kWellLeft; col < kWellRight; ++col) {
        const int r = row - piece.FRow + 1, c = col - piece.FCol + 1;
        const bool underPiece = r >= 1 && r <= 3 && c >= 1 && c <= 3;
        if (col != gap && !underPiece && AWell.game().Cell(col, row) == kEmpty)
            TDispGroupAccess::SetCell(AWell.game(), col, row, kSolid);
    }
}
