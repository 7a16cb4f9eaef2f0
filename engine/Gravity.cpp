// One tick of the gravity clock: fall or land, remove full rows, score, and
// spawn the next piece.

#include "engine/Game.h"

void Game::Tick() {
    BeginStep();
    ErasePiece();
    MoveDown();
    if (FShowGrid)
        ReportWholeInterior(BoardChange::What::GridLines);
    ReportPiece();
    ClearFullRows();
    ReportBoard();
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

// The board is shown again after every cell written.
void Game::LockPiece() {
    ForEachFilledCell([this](std::int32_t ACol, std::int32_t ARow) {
        SetCell(ACol, ARow, kSolid);
        Disturbed(ACol, ARow);
        ReportBoard();
    });
}

// Only the three rows of the piece's box are looked at. The floor is never
// full.
void Game::ClearFullRows() {
    int removed = 0;
    for (std::int32_t row = FPiece.Row; row <= FPiece.Row + 2; ++row) {
        bool full = row < kWellBottom;
        for (std::int32_t col = kWellLeft; col <= kWellRight - 1 && full; ++col)
            full = Cell(col, row) != kEmpty;
        if (!full)
            continue;
        for (std::int32_t col = kWellLeft; col <= kWellRight - 1; ++col)
            ReportTile(kFlashTile, col, row);
        ++removed;
        for (std::int32_t col = kWellLeft; col <= kWellRight - 1; ++col)
            SetCell(col, row, kRemoved);
        // The rows above move down one; the top row keeps its own content, so
        // it now shows twice. A full top row keeps its removed cells.
        for (std::int32_t line = row; line >= kWellTop + 1; --line)
            for (std::int32_t col = kWellLeft; col <= kWellRight - 1; ++col) {
                ReportErase(col, line);
                SetCell(col, line, Cell(col, line - 1));
            }
    }
    if (removed > 0) {
        FScore += kPointsPerRow * removed;
        FScoreDisturbed = true;
    }
}
