// The player's keys: shift, turn, push down, pause.

#include "engine/Udiamonds.h"

#include "platform/Keys.h"

void TDispGroup::HandleKey(std::uint16_t AKey) {
    if (AKey == VK_RETURN) {
        FTimer->SetEnabled(!FTimer->Enabled());
        return;
    }
    void (TDispGroup::*move)() = nullptr;
    switch (AKey) {
    case VK_SPACE:
    case VK_UP:
        move = &TDispGroup::RotatePiece;
        break;
    case VK_LEFT:
        move = &TDispGroup::MoveLeft;
        break;
    case VK_RIGHT:
        move = &TDispGroup::MoveRight;
        break;
    case VK_DOWN:
        move = &TDispGroup::MoveDown;
        break;
    default:
        return;
    }
    // Only a live piece moves; a refused move still redraws it in place.
    if (FDiamonds->FFalling <= 0)
        return;
    ErasePiece();
    (this->*move)();
    DrawPiece();
}

void TDispGroup::MoveLeft() {
    TDiamonds& piece = *FDiamonds;
    for (int c = 1; c <= 3; ++c) {
        const std::int32_t col = piece.FCol + c - 2;
        if (col < 0)
            continue;
        for (int r = 1; r <= 3; ++r)
            if (Collides(piece.FShape(r, c), Cell(col, piece.FRow + r - 1)))
                return;
    }
    if (piece.FFalling > 0)
        --piece.FCol;
}

void TDispGroup::MoveRight() {
    TDiamonds& piece = *FDiamonds;
    for (int c = 3; c >= 1; --c) {
        const std::int32_t col = piece.FCol + c;
        if (col > FRight)
            continue;
        for (int r = 1; r <= 3; ++r)
            if (Collides(piece.FShape(r, c), Cell(col, piece.FRow + r - 1)))
                return;
    }
    if (piece.FFalling > 0)
        ++piece.FCol;
}

void TDispGroup::RotatePiece() {
    TDiamonds& piece = *FDiamonds;
    TShape turned;
    TDiamonds::RotateShape(piece.FShape, turned);
    // The turn happens in place or not at all; it is never nudged aside.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (Collides(turned(r, c), Cell(piece.FCol + c - 1, piece.FRow + r - 1)))
                return;
    // The square is tested but never turned.
    if (piece.FKind != 7)
        piece.FShape = turned;
}
