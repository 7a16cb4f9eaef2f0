// One tick of the gravity clock: fall or land, remove full rows, score, and
// spawn the next piece.

#include "engine/Udiamonds.h"

void TDispGroup::TimerTick(TObject*) {
    ErasePiece();
    MoveDown();
    if (FShowGrid)
        DrawGridLines();
    DrawPiece();
    ClearFullRows();
    DrawBoard(kSolidTile);
    if (FDiamonds->FFalling != 0)
        return;
    NewPiece();
    // A piece blocked at its spawn ended the game and is not drawn.
    if (FDiamonds->FFalling > 0)
        DrawPiece();
}

void TDispGroup::MoveDown() {
    TDiamonds& piece = *FDiamonds;
    bool landed = false;
    for (int r = 3; r >= 1 && !landed; --r) {
        // The floor is the last row; nothing below it is looked at.
        if (piece.FRow + r > FBottom)
            continue;
        for (int c = 1; c <= 3 && !landed; ++c)
            landed = Collides(piece.FShape(r, c), Cell(piece.FCol + c - 1, piece.FRow + r));
    }
    if (landed) {
        piece.FFalling = 0;
        piece.FTile = kSolidTile;
        LockPiece();
    } else if (piece.FFalling > 0) {
        ++piece.FRow;
    }
}

void TDispGroup::LockPiece() {
    // The board is redrawn after every cell written, as the game always has.
    const TDiamonds& piece = *FDiamonds;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (piece.FShape(r, c) == 1) {
                SetCell(piece.FCol + c - 1, piece.FRow + r - 1, kSolid);
                DrawBoard(kSolidTile);
            }
}

void TDispGroup::ClearFullRows() {
    int removed = 0;
    for (std::int32_t row = FDiamonds->FRow; row <= FDiamonds->FRow + 2; ++row) {
        // The floor is never full.
        bool full = row < FBottom;
        for (std::int32_t col = FLeft; col <= FRight - 1 && full; ++col)
            full = Cell(col, row) != kEmpty;
        if (!full)
            continue;
        FillRow(kFlashTile, row);
        ++removed;
        for (std::int32_t col = FLeft; col <= FRight - 1; ++col)
            SetCell(col, row, kRemoved);
        // The rows above move down one; the top row keeps its own content, so
        // it now shows twice. A full top row keeps its removed cells.
        for (std::int32_t line = row; line >= FTop + 1; --line)
            for (std::int32_t col = FLeft; col <= FRight - 1; ++col) {
                EraseCell(col, line);
                SetCell(col, line, Cell(col, line - 1));
            }
    }
    FScore += kPointsPerRow * removed;
}
