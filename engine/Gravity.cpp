// One tick of the gravity clock: fall or land, remove full rows, score, and
// spawn the next piece.

#include "engine/Game.h"

#include <algorithm>

void Game::Tick() {
    BeginStep();
    ErasePiece();
    MoveDown();
    if (FShowGrid)
        ReportWholeInterior(SceneChange::What::GridLines);
    ReportPiece();
    ClearFullRows();
    ReportWell();
    if (FPiece.Falling)
        return;
    NewPiece();
    // A piece blocked at its spawn ended the game and is not drawn.
    if (FPiece.Falling)
        ReportPiece();
}

// The box's rows are looked at from the bottom up; the floor is the last row,
// and nothing below it is looked at.
void Game::MoveDown() {
    bool landed = false;
    for (int r = 3; r >= 1 && !landed; --r) {
        if (FPiece.Row + r > kWellBottom)
            continue;
        for (int c = 1; c <= 3 && !landed; ++c)
            landed = Collides(FPiece.Cells(r, c), Cell(FPiece.Col + c - 1, FPiece.Row + r));
    }
    if (landed) {
        FPiece.Land();
        LockPiece();
    } else if (FPiece.Falling) {
        ++FPiece.Row;
    }
}

// The well is reported again after every cell written.
void Game::LockPiece() {
    ForEachFilledCell([this](std::int32_t ACol, std::int32_t ARow) {
        SetCell(ACol, ARow, kSolid);
        PaintedOver(ACol, ARow);
        ReportWell();
    });
}

// Only the three rows of the piece's box are looked at. The floor is never
// full. Each removed row flashes, and every row from it up to the one under
// the top row is erased as the rows above move down: what shows in the end
// is each of those rows erased once, and the flash only where it stays, on
// a full top row, which keeps its removed cells. A cell that is solid after
// the move is left to the well report that follows, which paints it whole.
void Game::ClearFullRows() {
    int removed = 0;
    std::int32_t lowestErased = kWellTop;
    for (std::int32_t row = FPiece.Row; row <= FPiece.Row + 2; ++row) {
        bool full = row < kWellBottom;
        for (std::int32_t col = kWellLeft; col <= kWellRight - 1 && full; ++col)
            full = Cell(col, row) != kEmpty;
        if (!full)
            continue;
        ++removed;
        for (std::int32_t col = kWellLeft; col <= kWellRight - 1; ++col)
            SetCell(col, row, kRemoved);
        // The rows above move down one; the top row keeps its own content, so
        // it now shows twice.
        for (std::int32_t line = row; line >= kWellTop + 1; --line)
            for (std::int32_t col = kWellLeft; col <= kWellRight - 1; ++col)
                SetCell(col, line, Cell(col, line - 1));
        if (row == kWellTop)
            for (std::int32_t col = kWellLeft; col <= kWellRight - 1; ++col)
                ReportTile(kFlashTile, col, row);
        lowestErased = std::max(lowestErased, row);
    }
    for (std::int32_t line = kWellTop + 1; line <= lowestErased; ++line)
        for (std::int32_t col = kWellLeft; col <= kWellRight - 1; ++col)
            if (Cell(col, line) == kSolid)
                PaintedOver(col, line);
            else
                ReportErase(col, line);
    if (removed > 0) {
        FScore += kPointsPerRow * removed;
        FScorePaintedOver = true;
    }
}
