// The playfield's life: construction, the grid's walls, spawning, game over,
// restart, and the speed and pause controls.

#include "engine/Udiamonds.h"

#include "platform/Random.h"

TDispGroup::TDispGroup(const TBitmap& ATiles, std::int32_t ALeft, std::int32_t ATop,
                       std::int32_t ARight, std::int32_t ABottom) {
    Randomize();
    FTiles = std::make_unique<TPicture>();
    FTiles->OnChange = [this](TObject* Sender) { TilesChanged(Sender); };
    // The copy fires the change event, which measures the sheet.
    FTiles->Assign(ATiles);
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(kNormalInterval);
    FTimer->SetOnTimer([this](TObject* Sender) { TimerTick(Sender); });
    FLeft = ALeft;
    FTop = ATop;
    FRight = ARight;
    FBottom = ABottom;
    FGrid.assign(FBottom + 1, std::vector<std::int32_t>(FRight + 1, kEmpty));
    FShown.Cells.assign(std::size_t(FBottom + 1) * std::size_t(FRight + 1), kShowsUnknown);
    ResetGrid();
    NewPiece();
}

TDispGroup::~TDispGroup() {
    // The clock stops before anything it could reach is freed.
    FTimer->SetEnabled(false);
    FTimer.reset();
    FGrid.clear();
    FTiles.reset();
    FDiamonds.reset();
}

void TDispGroup::TilesChanged(TObject*) {
    // The sheet is four square tiles wide; a partial last row is ignored.
    FTileSize = FTiles->Bitmap().Width() / 4;
    FTileCount = FTileSize > 0 ? (FTiles->Bitmap().Height() / FTileSize) * 4 : 0;
    // Tiles of a new sheet look different: no cell shows one of them yet.
    ForgetShown();
}

bool TDispGroup::IsWall(std::int32_t ACol, std::int32_t ARow) const {
    return ACol == FLeft - 1 || ACol == FRight || ARow == FTop - 1 || ARow == FBottom;
}

void TDispGroup::ResetGrid() {
    for (std::int32_t row = FTop - 1; row <= FBottom; ++row)
        for (std::int32_t col = FLeft - 1; col <= FRight; ++col)
            SetCell(col, row, IsWall(col, row) ? kSolid : kEmpty);
}

void TDispGroup::NewPiece() {
    // The kind is drawn before the tile.
    const std::int32_t kind = Random(7) + 1;
    const std::int32_t tile = Random(FTileCount - 5) + kFirstPieceTile;
    const std::int32_t col = (FRight + FLeft) / 2 - 1;
    FDiamonds = std::make_unique<TDiamonds>(tile, col, FTop, kind);
    CheckGameOver();
}

void TDispGroup::CheckGameOver() {
    const TDiamonds& piece = *FDiamonds;
    bool blocked = false;
    for (int r = 1; r <= 3 && !blocked; ++r)
        for (int c = 1; c <= 3 && !blocked; ++c)
            blocked = Collides(piece.FShape(r, c), Cell(piece.FCol + c - 1, piece.FRow + r - 1));
    if (!blocked)
        return;
    FDiamonds->FFalling = 0;
    FDiamonds->FTile = kSolidTile;
    FTimer->SetEnabled(false);
    DrawGameOver();
}

void TDispGroup::Restart() {
    for (std::int32_t row = FTop; row <= FBottom - 1; ++row)
        EraseRow(row);
    ResetGrid();
    NewPiece();
    SetRunning(true);
}

std::uint32_t TDispGroup::GetInterval() const {
    return FTimer->Interval();
}

void TDispGroup::SetInterval(std::uint32_t AValue) {
    if (AValue != FTimer->Interval())
        FTimer->SetInterval(AValue);
}

bool TDispGroup::GetRunning() const {
    return FTimer->Enabled();
}

void TDispGroup::SetRunning(bool AValue) {
    if (AValue != FTimer->Enabled())
        FTimer->SetEnabled(AValue);
}
