#pragma once
// The game as a model: the well, the falling piece, the score, the speed,
// whether the clock runs, the grid lines and whether the game is over. Each
// step changes only that state and lists what a viewer must repaint
// (Changes()); the model knows no canvas, timer, tile sheet or font.

#include "engine/Piece.h"
#include "engine/Rules.h"
#include "engine/SceneChange.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// What the player can do with the falling piece.
enum class Move { Left, Right, Turn, Down };

class Game : public TLiveCount<Game> {
    friend struct GameAccess; // the tests' way in
public:
    // A new game of an empty well with its first piece at the top, score 0,
    // normal speed, no grid lines, the clock stopped. Pieces are drawn with
    // tiles 4 to ATileCount - 2 of the sheet.
    explicit Game(std::int32_t ATileCount);

    // The steps. Each one replaces the changes of the step before.

    // The whole scene from a blank picture, and the clock runs.
    void Start();
    // One tick of the gravity clock: fall or land, remove full rows, score,
    // and spawn the next piece.
    void Tick();
    // Shifts the live piece a column, turns it a quarter clockwise or pushes
    // it a row down.
    void HandleMove(Move AMove);
    // An empty well and a new piece; score, speed and grid lines stay, and
    // the clock runs.
    void Restart();
    void SetRunning(bool AValue);
    void TogglePause() { SetRunning(!FRunning); }
    void SetInterval(std::uint32_t AValue);
    void Slower();
    void Faster();
    void NormalSpeed() { SetInterval(kNormalInterval); }
    void SetShowGrid(bool AValue);
    void ToggleGridLines() { SetShowGrid(!FShowGrid); }

    // What the last step asks a viewer to repaint, in order.
    std::span<const SceneChange> Changes() const { return FChanges; }

    // The state.
    std::int32_t Cell(std::int32_t ACol, std::int32_t ARow) const {
        return FCells[Index(ACol, ARow)];
    }
    const Piece& CurrentPiece() const { return FPiece; }
    std::int32_t Score() const { return FScore; }
    bool Running() const { return FRunning; }
    std::uint32_t Interval() const { return FInterval; }
    bool ShowGrid() const { return FShowGrid; }
    // The last piece spawned found no room.
    bool Over() const { return FOver; }

private:
    static constexpr std::size_t Index(std::int32_t ACol, std::int32_t ARow) {
        return std::size_t(ARow) * kWellColumns + std::size_t(ACol);
    }
    void SetCell(std::int32_t ACol, std::int32_t ARow, std::int32_t AValue);
    static bool IsWall(std::int32_t ACol, std::int32_t ARow);
    template <class F> void ForEachFilledCell(F&& AVisit) const;
    void BeginStep() { FChanges.clear(); }

    // Lifecycle.
    void ResetWell();
    void NewPiece();
    void CheckGameOver();

    // Gravity.
    void MoveDown();
    void LockPiece();
    // Followed by a well report, which shows the solid cells it moved.
    void ClearFullRows();

    // The player's moves.
    void MoveLeft();
    void MoveRight();
    void RotatePiece();

    // What a viewer must repaint.
    void Report(SceneChange::What AKind, std::int32_t ACol = 0, std::int32_t ARow = 0,
                std::int32_t AValue = 0);
    void ReportTile(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow);
    void ReportErase(std::int32_t ACol, std::int32_t ARow);
    void ReportWholeInterior(SceneChange::What AKind);
    void ReportPiece();
    void ErasePiece();
    void ReportWalls();
    // Every solid interior cell shows the solid tile again, and the score
    // is written.
    void ReportWell();
    // A cell whose picture something painted over: if it is solid, the next
    // well report paints it again.
    void PaintedOver(std::int32_t ACol, std::int32_t ARow);
    void AllPaintedOver();

    std::array<std::int32_t, kWellColumns * kWellRows> FCells{};
    Piece FPiece{0, 0, 0, 0};
    std::int32_t FTileCount = 0;
    std::int32_t FScore = 0;
    bool FRunning = false;
    bool FOver = false;
    std::uint32_t FInterval = kNormalInterval;
    bool FShowGrid = false;

    std::vector<SceneChange> FChanges;
    // The cells painted over since the last well report, so that it
    // repaints just those of them that are solid, and whether the score was
    // changed or painted over.
    std::array<bool, kWellColumns * kWellRows> FPaintedOver{};
    std::vector<std::int32_t> FPaintedOverCells;
    bool FAllPaintedOver = true;
    bool FScorePaintedOver = true;
};

template <class F> void Game::ForEachFilledCell(F&& AVisit) const {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (FPiece.Cells(r, c) == 1)
                AVisit(FPiece.Col + c - 1, FPiece.Row + r - 1);
}
