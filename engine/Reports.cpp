// What each step asks a viewer to repaint. The viewer's picture is retained,
// so the changes keep the order in which the game has always painted; a
// solid cell that something painted over is shown again by the next well
// report, which leaves alone the solid cells that nothing touched.

#include "engine/Game.h"

void Game::Report(SceneChange::What AKind, std::int32_t ACol, std::int32_t ARow,
                  std::int32_t AValue) {
    FChanges.push_back(SceneChange{AKind, ACol, ARow, AValue});
}

void Game::ReportTile(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow) {
    Report(SceneChange::What::Tile, ACol, ARow, ATile);
    PaintedOver(ACol, ARow);
}

void Game::ReportErase(std::int32_t ACol, std::int32_t ARow) {
    Report(SceneChange::What::EraseCell, ACol, ARow);
    PaintedOver(ACol, ARow);
}

void Game::ReportWholeInterior(SceneChange::What AKind) {
    Report(AKind);
    AllPaintedOver();
}

void Game::ReportPiece() {
    ForEachFilledCell([this](std::int32_t ACol, std::int32_t ARow) {
        Report(SceneChange::What::PieceTile, ACol, ARow, FPiece.Tile);
        PaintedOver(ACol, ARow);
    });
}

void Game::ErasePiece() {
    ForEachFilledCell([this](std::int32_t ACol, std::int32_t ARow) { ReportErase(ACol, ARow); });
}

void Game::ReportWalls() {
    for (std::int32_t row = kWellTop - 1; row <= kWellBottom; ++row)
        for (std::int32_t col = kWellLeft - 1; col <= kWellRight; ++col)
            if (IsWall(col, row))
                Report(SceneChange::What::Tile, col, row, kWallTile);
}

// Only solid cells are painted: empty and removed cells keep what shows.
void Game::ReportWell() {
    auto showSolid = [this](std::int32_t ACol, std::int32_t ARow) {
        if (Cell(ACol, ARow) == kSolid)
            Report(SceneChange::What::Tile, ACol, ARow, kSolidTile);
    };
    if (FAllPaintedOver) {
        for (std::int32_t row = kWellTop; row <= kWellBottom - 1; ++row)
            for (std::int32_t col = kWellLeft; col <= kWellRight - 1; ++col)
                showSolid(col, row);
    } else {
        for (std::int32_t index : FPaintedOverCells)
            showSolid(index % kWellColumns, index / kWellColumns);
    }
    for (std::int32_t index : FPaintedOverCells)
        FPaintedOver[std::size_t(index)] = false;
    FPaintedOverCells.clear();
    FAllPaintedOver = false;
    if (FScorePaintedOver)
        Report(SceneChange::What::Score, 0, 0, FScore);
    FScorePaintedOver = false;
}

void Game::PaintedOver(std::int32_t ACol, std::int32_t ARow) {
    // Walls are painted once, by Start; only the interior is the well report's.
    if (FAllPaintedOver || ACol < kWellLeft || ACol >= kWellRight || ARow < kWellTop ||
        ARow >= kWellBottom)
        return;
    const std::size_t index = Index(ACol, ARow);
    if (FPaintedOver[index])
        return;
    FPaintedOver[index] = true;
    FPaintedOverCells.push_back(std::int32_t(index));
}

void Game::AllPaintedOver() {
    FAllPaintedOver = true;
}
