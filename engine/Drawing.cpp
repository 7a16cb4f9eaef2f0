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

// The right and bottom edges are exclusive, so neighbouring cells share no pixel. With 16-pixel
// tiles, cell (2, 3) is 32 to 48 across and 48 to 64 down.
TRect TDispGroup::CellRect(std::int32_t ACol, std::int32_t ARow) const {
    const int left = ACol * FTileSize, top = ARow * FTileSize;
    return Rect(left, top, left + FTileSize, top + FTileSize);
}

// The record is row by row, FRight + 1 cells to a row, so it covers the wall columns too: with
// FRight 15, cell (2, 1) is entry 18. Outside the grid the result is null, and DrawTile and
// EraseCell then paint without recording.
std::int64_t* TDispGroup::Shown(std::int32_t ACol, std::int32_t ARow) {
    if (ACol < 0 || ARow < 0 || ACol > FRight || ARow > FBottom)
        return nullptr;
    return &FShown.Cells[std::size_t(ARow) * std::size_t(FRight + 1) + std::size_t(ACol)];
}

// With the canvas cleared as well, the next SyncShown finds a mismatch and starts afresh.
void TDispGroup::ForgetShown() {
    std::fill(FShown.Cells.begin(), FShown.Cells.end(), kShowsUnknown);
    FShown.Canvas = nullptr;
}

// Must run before the record is compared with anything: it marks unknown the cells that other
// painting touched since FShown.After. A different canvas, or changes the canvas can't list, makes
// every cell unknown. The tile size test also guards the divisions below.
void TDispGroup::SyncShown() {
    std::span<const TRect> changes;
    if (FShown.Canvas != Canvas || FTileSize <= 0 || !Canvas->ChangesSince(FShown.After, changes)) {
        ForgetShown();
    } else {
        for (const TRect& change : changes) {
            // Clipping to the grid keeps Shown from returning null in the loop below, which writes
            // through it unchecked.
            const TRect r = Rect(std::max(change.Left, 0), std::max(change.Top, 0),
                                 std::min(change.Right, (FRight + 1) * FTileSize),
                                 std::min(change.Bottom, (FBottom + 1) * FTileSize));
            if (r.IsEmpty())
                continue;
            // The last pixel inside is Bottom - 1: with 16-pixel tiles, a change from 16 to 32
            // touches row 1 only.
            for (int row = r.Top / FTileSize; row <= (r.Bottom - 1) / FTileSize; ++row)
                for (int col = r.Left / FTileSize; col <= (r.Right - 1) / FTileSize; ++col)
                    *Shown(col, row) = kShowsUnknown;
        }
    }
    FShown.Canvas = Canvas;
    FShown.After = Canvas->ChangeCount();
}

void TDispGroup::DrawTile(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow,
                          bool ATransparent) {
    // The sheet is four tiles wide: tile 6 is in column 2 of row 1.
    const int left = (ATile % 4) * FTileSize, top = (ATile / 4) * FTileSize;
    const TRect source = Rect(left, top, left + FTileSize, top + FTileSize);
    const TRect dest = CellRect(ACol, ARow);
    const TCanvas& sheet = FTiles->Bitmap().Canvas();
    if (ATransparent) {
        // What shows through is not followed: the journal makes it unknown.
        Canvas->CopyRect(dest, sheet, source, kKeyColour);
        return;
    }
    SyncShown();
    std::int64_t* shown = Shown(ACol, ARow);
    if (shown && *shown == ATile)
        return;
    Canvas->CopyRect(dest, sheet, source);
    if (shown) {
        *shown = ATile;
        // Steps past this copy, or the next SyncShown would mark the cell just drawn unknown.
        // Nothing else is skipped, because SyncShown ran before the copy.
        FShown.After = Canvas->ChangeCount();
    }
}

void TDispGroup::EraseCell(std::int32_t ACol, std::int32_t ARow) {
    SyncShown();
    std::int64_t* shown = Shown(ACol, ARow);
    // The brush colour is part of what is compared, not just that the cell was erased.
    const std::int64_t fill = ShowsFill(Canvas->Brush.Color);
    if (shown && *shown == fill)
        return;
    Canvas->FillRect(CellRect(ACol, ARow));
    if (shown) {
        *shown = fill;
        FShown.After = Canvas->ChangeCount();
    }
}

void TDispGroup::EraseRow(std::int32_t ARow) {
    for (std::int32_t col = FLeft; col <= FRight - 1; ++col)
        EraseCell(col, ARow);
}

void TDispGroup::FillRow(std::int32_t ATile, std::int32_t ARow) {
    for (std::int32_t col = FLeft; col <= FRight - 1; ++col)
        DrawTile(ATile, col, ARow, false);
}

// Works from the piece's present place and shape, so it has to run before either changes.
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

// Each line lies on the first pixels of a cell, so erasing the cell or drawing an opaque tile
// there covers it. The last lines fall in the right and bottom walls.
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

// Hiding always fills the interior, even when the lines are already off. The piece and the solid
// cells are drawn afterwards because the fill wipes them out; it bypasses the record, which
// DrawBoard's SyncShown brings up to date.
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
    // (A solid cell that already shows the tile is left as it is.)
    SyncShown();
    for (std::int32_t row = FTop; row <= FBottom - 1; ++row)
        for (std::int32_t col = FLeft; col <= FRight - 1; ++col)
            if (Cell(col, row) == kSolid && *Shown(col, row) != ATile)
                DrawTile(ATile, col, row, false);
    char score[32];
    std::snprintf(score, sizeof score, kScoreFormat, FScore);
    // The score's x is FLeft taken as pixels, not as a column.
    Canvas->TextOut(FLeft, 0, score);
}

void TDispGroup::DrawGameOver() {
    const int size = Canvas->Font.Size;
    Canvas->Font.Size = kGameOverFontSize;
    // Measured after the size is set, and without the exclamation mark, so the word alone is
    // centred on the left edge of column FRight / 2.
    const int halfWidth = Canvas->TextWidth(kGameOverWord) / 2;
    Canvas->TextOut((FRight / 2) * FTileSize - halfWidth, (FBottom / 2) * FTileSize, kGameOverText);
    Canvas->Font.Size = size;
}
