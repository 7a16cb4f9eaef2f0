// The game's life: construction, the well's walls, spawning, game over,
// restart, speed, pausing and the grid lines.

#include "engine/Game.h"

#include "platform/Random.h"

#include <limits>

namespace {
// Enough for the busiest step, three rows removed from a full well, so that
// no step allocates.
constexpr std::size_t kChangesPerStep = 2048;
} // namespace

Game::Game(std::int32_t ATileCount) : FTileCount(ATileCount) {
    FChanges.reserve(kChangesPerStep);
    FPaintedOverCells.reserve(FCells.size());
    Randomize();
    ResetWell();
    NewPiece();
}

void Game::SetCell(std::int32_t ACol, std::int32_t ARow, std::int32_t AValue) {
    FCells[Index(ACol, ARow)] = AValue;
}

bool Game::IsWall(std::int32_t ACol, std::int32_t ARow) {
    return ACol == kWellLeft - 1 || ACol == kWellRight || ARow == kWellTop - 1 ||
           ARow == kWellBottom;
}

// Row 0, above the top wall, holds no cell of the well.
void Game::ResetWell() {
    for (std::int32_t row = kWellTop - 1; row <= kWellBottom; ++row)
        for (std::int32_t col = kWellLeft - 1; col <= kWellRight; ++col)
            SetCell(col, row, IsWall(col, row) ? kSolid : kEmpty);
}

void Game::NewPiece() {
    // The kind is drawn before the tile.
    const std::int32_t kind = Random(7) + 1;
    const std::int32_t tile = Random(FTileCount - 5) + kFirstPieceTile;
    const std::int32_t col = (kWellRight + kWellLeft) / 2 - 1;
    FPiece = Piece(tile, col, kWellTop, kind);
    CheckGameOver();
}

// The spawn test takes every box cell, empty ones too, so a piece is blocked
// by a row being removed even where its box is empty.
void Game::CheckGameOver() {
    bool blocked = false;
    for (int r = 1; r <= 3 && !blocked; ++r)
        for (int c = 1; c <= 3 && !blocked; ++c)
            blocked = Collides(FPiece.Cells(r, c), Cell(FPiece.Col + c - 1, FPiece.Row + r - 1));
    FOver = blocked;
    if (!blocked)
        return;
    FPiece.Land();
    FRunning = false;
    Report(SceneChange::What::GameOver);
    // Where the text lies is the viewer's business: any solid cell may be
    // under it.
    AllPaintedOver();
}

void Game::Start() {
    BeginStep();
    Report(SceneChange::What::ClearScene);
    AllPaintedOver();
    FScorePaintedOver = true;
    ReportWalls();
    ReportWell();
    ReportPiece();
    FRunning = true;
}

// The new piece is not drawn: it shows from the first tick on.
void Game::Restart() {
    BeginStep();
    ReportWholeInterior(SceneChange::What::ClearInterior);
    ResetWell();
    NewPiece();
    FRunning = true;
}

void Game::SetRunning(bool AValue) {
    BeginStep();
    FRunning = AValue;
}

void Game::SetInterval(std::uint32_t AValue) {
    BeginStep();
    FInterval = AValue;
}

// Slower has no bound but the largest interval there is: one more step must
// not wrap round to a fast game.
void Game::Slower() {
    constexpr std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    SetInterval(FInterval > largest - kSpeedStep ? largest : FInterval + kSpeedStep);
}

void Game::Faster() {
    SetInterval(FInterval > kSpeedStep ? FInterval - kSpeedStep : 1);
}

// Showing the lines twice changes nothing; hiding them always clears the
// interior. Either way the piece, even a blocked one, and the well report are
// drawn again.
void Game::SetShowGrid(bool AValue) {
    BeginStep();
    if (AValue && FShowGrid)
        return;
    FShowGrid = AValue;
    ReportWholeInterior(AValue ? SceneChange::What::GridLines : SceneChange::What::ClearInterior);
    ReportPiece();
    ReportWell();
}
