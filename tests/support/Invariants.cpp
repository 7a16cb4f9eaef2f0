/*
 * Checks a game after an event and describes the first thing found wrong, an empty string meaning
 * that all holds. Broken reads the cells, the falling piece and the score, and keeps the last
 * accepted score between calls. The two SolidCell checks compare the game's cells with what was
 * reported or painted, while NearlyFillARow alters the well so that full rows come up more often.
 */
#include "tests/support/Invariants.h"

namespace {

std::string At(const char* AWhat, int ACol, int ARow, const char* AEvent) {
    return std::string(AWhat) + " at " + std::to_string(ACol) + "," + std::to_string(ARow) +
           " after " + AEvent;
}

bool IsWall(int ACol, int ARow) {
    // The left and top bounds belong to the interior, the right and bottom ones are already wall.
    return ACol == kWellLeft - 1 || ACol == kWellRight || ARow == kWellTop - 1 ||
           ARow == kWellBottom;
}

} // namespace

std::string Invariants::Broken(const char* AEvent) {
    const Game& game = FWell.game();
    for (int row = kWellTop - 1; row <= kWellBottom; ++row)
        for (int col = kWellLeft - 1; col <= kWellRight; ++col) {
            const std::int32_t cell = game.Cell(col, row);
            if (IsWall(col, row) && cell != kSolid)
                return At("a broken wall", col, row, AEvent);
            if (cell < kEmpty || cell > kRemoved)
                return At("a cell out of {0, 1, 2}", col, row, AEvent);
        }
    const Piece& piece = game.CurrentPiece();
    if (piece.Falling)
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) {
                if (piece.Cells(r, c) == 0)
                    continue;
                // Cells counts from 1, and Col and Row are the top left of the piece's 3 by 3 box:
                // with Col 4, c = 3 lies in column 6.
                const int col = piece.Col + c - 1, row = piece.Row + r - 1;
                if (col < kWellLeft || col >= kWellRight || row < kWellTop || row >= kWellBottom)
                    return At("a live piece outside the well", col, row, AEvent);
                if (game.Cell(col, row) != kEmpty)
                    return At("a live piece on a solid cell", col, row, AEvent);
            }
    if (game.Over() && piece.Falling)
        return std::string("a live piece in a game that is over after ") + AEvent;
    if (game.Score() % kPointsPerRow != 0)
        return "a score of " + std::to_string(game.Score()) + " after " + AEvent;
    if (game.Score() < FScore)
        return "the score fell from " + std::to_string(FScore) + " to " +
               std::to_string(game.Score()) + " after " + AEvent;
    // Reached only when every check has passed, so the next call compares with the last good
    // score, and the first call with 0.
    FScore = game.Score();
    return {};
}

std::string SolidCellNotReported(const Well& AWell) {
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            if (AWell.game().Cell(col, row) == kSolid && AWell.sketch(col, row) != kSolidTile)
                return At("a solid cell the reports leave unshown", col, row, "a tick");
    return {};
}

std::string SolidCellNotShown(Scene& AScene) {
    const int size = AScene.painter().TileSize();
    const TPixels& shown = AScene.picture().Pixels();
    const TPixels& sheet = AScene.painter().Tiles().Pixels();
    const int last = size - 1, middle = size / 2;
    // Five points stand for the whole tile; at 16 pixels a tile they lie at 0, 15 and 8.
    const std::pair<int, int> samples[] = {
        {0, 0}, {last, 0}, {0, last}, {last, last}, {middle, middle}};
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col) {
            if (AScene.game().Cell(col, row) != kSolid)
                continue;
            for (auto [x, y] : samples)
                if (shown.Line(row * size + y)[col * size + x] !=
                    sheet.Line(kSolidTile / 4 * size + y)[kSolidTile % 4 * size + x])
                    return At("a solid cell not shown", col, row, "a tick");
        }
    return {};
}

void NearlyFillARow(Well& AWell, std::uint32_t ARandom) {
    const Piece& piece = AWell.game().CurrentPiece();
    // With ARandom 20, 20 % 6 = 2 picks the third row from the bottom, and 20 / 6 = 3 puts the gap
    // in the fourth interior column.
    const int row = kWellBottom - 1 - int(ARandom % 6);
    const int gap = kWellLeft + int((ARandom / 6) % (kWellRight - kWellLeft));
    for (int col = kWellLeft; col < kWellRight; ++col) {
        const int r = row - piece.Row + 1, c = col - piece.Col + 1;
        const bool underPiece = r >= 1 && r <= 3 && c >= 1 && c <= 3;
        // Only empty cells are filled; a gap that is already solid stays solid.
        if (col != gap && !underPiece && AWell.game().Cell(col, row) == kEmpty)
            GameAccess::SetCell(AWell.game(), col, row, kSolid);
    }
}
