// The player's moves: shift, turn and push down.

#include "engine/Game.h"

void Game::HandleMove(Move AMove) {
    BeginStep();
    void (Game::*move)() = nullptr;
    switch (AMove) {
    case Move::Left:
        move = &Game::MoveLeft;
        break;
    case Move::Right:
        move = &Game::MoveRight;
        break;
    case Move::Turn:
        move = &Game::RotatePiece;
        break;
    case Move::Down:
        move = &Game::MoveDown;
        break;
    default:
        return;
    }
    // Only a live piece moves; a refused move still draws it again in place.
    if (!FPiece.Falling)
        return;
    ErasePiece();
    (this->*move)();
    ReportPiece();
}

// A box column that would leave the well is not looked at: only filled cells
// must stay inside.
void Game::MoveLeft() {
    for (int c = 1; c <= 3; ++c) {
        const std::int32_t col = FPiece.Col + c - 2;
        if (col < 0)
            continue;
        for (int r = 1; r <= 3; ++r)
            if (Collides(FPiece.Cells(r, c), Cell(col, FPiece.Row + r - 1)))
                return;
    }
    --FPiece.Col;
}

void Game::MoveRight() {
    for (int c = 3; c >= 1; --c) {
        const std::int32_t col = FPiece.Col + c;
        if (col > kWellRight)
            continue;
        for (int r = 1; r <= 3; ++r)
            if (Collides(FPiece.Cells(r, c), Cell(col, FPiece.Row + r - 1)))
                return;
    }
    ++FPiece.Col;
}

// The turn happens in place or not at all; it is never nudged aside. The
// square is tested but never turned.
void Game::RotatePiece() {
    const Shape turned = TurnClockwise(FPiece.Cells);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (Collides(turned(r, c), Cell(FPiece.Col + c - 1, FPiece.Row + r - 1)))
                return;
    if (FPiece.Kind != kSquareKind)
        FPiece.Cells = turned;
}
