#include "tests/support/Invariants.h"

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
    for (int row = kWellTop - 1; row <= kWellBottom; ++row)
        for (int col = kWellLeft - 1; col <= kWellRight; ++col) {
            const std::int32_t cell = game.Cell(col, row);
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

std::string Invariants::SolidCellNotShown() {
    const TCanvas& sheet = TileSheet().Canvas();
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col) {
            if (FWell.game().Cell(col, row) != kSolid)
                continue;
            for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}, {8, 8}})
                if (FWell.canvas().GetPixel(col * 16 + x, row * 16 + y) !=
                    sheet.GetPixel(16 + x, y))
                    return At("a solid cell not shown", col, row, "a tick");
        }
    return {};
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
