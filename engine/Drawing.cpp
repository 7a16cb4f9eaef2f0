// Everything the playfield paints. The canvas is a retained picture: each
// operation paints over what it shows, and the callers keep it in step with
// the grid through the order of their calls.

#include "engine/Udiamonds.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
// The transparent path skips sheet pixels of this colour.
constexpr TColor kKeyColour = 0xFF00FF;
constexpr TColor kGridLineColour = 0xFFF0F0;
constexpr int kGameOverFontSize = 20;
const char* const kScoreFormat = "得分:%d";
const char* const kGameOverWord = "失败";
const char* const kGameOverText = "失败!";
} // namespace

TRect TDispGroup::CellRect(std::int32_t ACol, std::int32_t ARow) const {
    const int left = ACol * FTileSize, top = ARow * FTileSize;
    return Rect(left, top, left + FTileSize, top + FTileSize);
}

void TDispGroup::DrawTile(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow,
                          bool ATransparent) {
    const int left = (ATile % 4) * FTileSize, top = (ATile / 4) * FTileSize;
    const TRect source = Rect(left, top, left + FTileSize, top + FTileSize);
    const TRect dest = CellRect(ACol, ARow);
    const TCanvas& sheet = FTiles->Bitmap().Canvas();
    if (ATransparent)
        Canvas->CopyRect(dest, sheet, source, kKeyColour);
    else
        Canvas->CopyRect(dest, sheet, source);
}

void TDispGroup::EraseCell(std::int32_t ACol, std::int32_t ARow) {
    Canvas->FillRect(CellRect(ACol, ARow));
}

void TDispGroup::EraseRow(std::int32_t ARow) {
    for (std::int32_t col = FLeft; col <= FRight - 1; ++col)
        EraseCell(col, ARow);
}

void TDispGroup::FillRow(std::int32_t ATile, std::int32_t ARow) {
    for (std::int32_t col = FLeft; col <= FRight - 1; ++col)
        DrawTile(ATile, col, ARow, false);
}

void TDispGroup::ErasePiece() {
    const TDiamonds& piece = *FDiamonds;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (piece.FShape(r, c) == 1)
                EraseCell(piece.FCol + c - 1, piece.FRow + r - 1);
}

void TDispGroup::DrawPiece() {
    const TDiamonds& piece = *FDiamonds;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (piece.FShape(r, c) == 1)
                DrawTile(piece.FTile, piece.FCol + c - 1, piece.FRow + r - 1, true);
}

void TDispGroup::DrawWalls() {
    for (std::int32_t row = FTop - 1; row <= FBottom; ++row)
        for (std::int32_t col = FLeft - 1; col <= FRight; ++col)
            if (IsWall(col, row))
                DrawTile(kWallTile, col, row, false);
}

void TDispGroup::DrawGridLines() {
    Canvas->Pen.Color = kGridLineColour;
    for (std::int32_t col = FLeft; col <= FRight; ++col) {
        Canvas->MoveTo(col * FTileSize, FTop * FTileSize);
        Canvas->LineTo(col * FTileSize, FBottom * FTileSize);
    }
    for (std::int32_t row = FTop; row <= FBottom; ++row) {
        Canvas->MoveTo(FLeft * FTileSize, row * FTileSize);
        Canvas->LineTo(FRight * FTileSize, row * FTileSize);
    }
    Canvas->Pen.Color = clBlack;
}

void TDispGroup::SetShowGrid(bool AValue) {
    if (AValue && FShowGrid)
        return;
    FShowGrid = AValue;
    if (AValue)
        DrawGridLines();
    else
        Canvas->FillRect(
            Rect(FLeft * FTileSize, FTop * FTileSize, FRight * FTileSize, FBottom * FTileSize));
    DrawPiece();
    DrawBoard(kSolidTile);
}

void TDispGroup::DrawBoard(std::int32_t ATile) {
    // Only solid cells are painted: empty and removed cells keep what shows.
    // A cell that was solid when the board was last drawn with this tile,
    // and that no change of the canvas has reached since, still shows the
    // tile: painting it again would change no pixel, so it is left alone.
    const bool known = MarkReachedCells(ATile);
    for (std::int32_t row = FTop; row <= FBottom - 1; ++row)
        for (std::int32_t col = FLeft; col <= FRight - 1; ++col) {
            const std::size_t cell = CellIndex(col, row);
            const bool solid = Cell(col, row) == kSolid;
            if (solid && (!known || !FBoardShown.Solid[cell] || FBoardShown.Reached[cell]))
                DrawTile(ATile, col, row, false);
            FBoardShown.Solid[cell] = solid;
        }
    char score[32];
    std::snprintf(score, sizeof score, kScoreFormat, FScore);
    // The score's x is FLeft taken as pixels, not as a column.
    Canvas->TextOut(FLeft, 0, score);
    FBoardShown.Canvas = Canvas;
    FBoardShown.After = Canvas->ChangeCount();
    FBoardShown.Tile = ATile;
}

bool TDispGroup::MarkReachedCells(std::int32_t ATile) {
    std::span<const TRect> changes;
    if (FBoardShown.Canvas != Canvas || FBoardShown.Tile != ATile || FTileSize <= 0 ||
        !Canvas->ChangesSince(FBoardShown.After, changes))
        return false;
    std::fill(FBoardShown.Reached.begin(), FBoardShown.Reached.end(), 0);
    const TRect interior =
        Rect(FLeft * FTileSize, FTop * FTileSize, FRight * FTileSize, FBottom * FTileSize);
    for (const TRect& change : changes) {
        const TRect r =
            Rect(std::max(change.Left, interior.Left), std::max(change.Top, interior.Top),
                 std::min(change.Right, interior.Right), std::min(change.Bottom, interior.Bottom));
        if (r.IsEmpty())
            continue;
        for (int row = r.Top / FTileSize; row <= (r.Bottom - 1) / FTileSize; ++row)
            for (int col = r.Left / FTileSize; col <= (r.Right - 1) / FTileSize; ++col)
                FBoardShown.Reached[CellIndex(col, row)] = 1;
    }
    return true;
}

void TDispGroup::DrawGameOver() {
    const int size = Canvas->Font.Size;
    Canvas->Font.Size = kGameOverFontSize;
    const int halfWidth = Canvas->TextWidth(kGameOverWord) / 2;
    Canvas->TextOut((FRight / 2) * FTileSize - halfWidth, (FBottom / 2) * FTileSize, kGameOverText);
    Canvas->Font.Size = size;
}
