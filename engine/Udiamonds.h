#pragma once
// The game: the falling piece, the walled well it falls into, gravity, the
// player's moves, and the drawing of it all onto a canvas.

#include "platform/Graphics.h"
#include "platform/Timer.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The well of the game: interior columns 1 to 14, rows 2 to 19, walls around.
constexpr std::int32_t kWellLeft = 1;
constexpr std::int32_t kWellTop = 2;
constexpr std::int32_t kWellRight = 15;
constexpr std::int32_t kWellBottom = 20;
// The tile sheet is bitmap resource 101 of the program.
constexpr int kTileSheetResource = 101;
// The gravity clock's period in a new game, in milliseconds.
constexpr std::uint32_t kNormalInterval = 500;

// Grid cell values.
constexpr std::int32_t kEmpty = 0;
constexpr std::int32_t kSolid = 1;
constexpr std::int32_t kRemoved = 2; // a cell of a full row being removed

// Tile indexes of the sheet, counted row by row, four tiles a row.
constexpr std::int32_t kWallTile = 0;
constexpr std::int32_t kSolidTile = 1;
constexpr std::int32_t kFlashTile = 2;
constexpr std::int32_t kFirstPieceTile = 4;

constexpr std::int32_t kPointsPerRow = 15;

// A piece's 3 x 3 box, 1 filled and 0 empty, indexed (row 1..3, column 1..3)
// and stored row by row.
struct TShape {
    std::array<std::int32_t, 9> Cells{};

    std::int32_t& operator()(int ARow, int ACol) { return Cells[(ARow - 1) * 3 + (ACol - 1)]; }
    std::int32_t operator()(int ARow, int ACol) const { return Cells[(ARow - 1) * 3 + (ACol - 1)]; }
    bool operator==(const TShape&) const = default;
};

// The seven shapes, kinds 1 to 7 at indexes 0 to 6. Kind 1 is a bar of three
// cells; every kind fills the centre cell.
extern const std::array<TShape, 7> DiamondShapes;

// The falling piece. Box cell (r, c) lies on grid column FCol + c - 1 and row
// FRow + r - 1.
class TDiamonds : public TObject, public TLiveCount<TDiamonds> {
public:
    TDiamonds(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow, std::int32_t AKind);

    TShape FShape{};
    std::int32_t FKind = 0;
    std::int32_t FCol = 0;
    std::int32_t FRow = 0;
    std::int32_t FTile = 0;
    std::int32_t FFalling = 0; // 1 while live, 0 once landed or blocked at spawn

    // Copies the template of FKind; a kind outside 1..7 leaves FShape alone.
    void LoadShape();
    // The clockwise quarter turn of ASource into AResult, which may be the
    // same matrix.
    static void RotateShape(const TShape& ASource, TShape& AResult);
};

// The playfield: the walled grid, the current piece, the score, the gravity
// clock, the tile sheet and the canvas it all is drawn on. The grid is indexed
// [row][column]; every operation names a cell by column, then row.
class TDispGroup : public TObject, public TLiveCount<TDispGroup> {
    friend struct TDispGroupAccess; // the tests' way in
public:
    // Keeps a copy of ATiles. The bounds are the walls: columns ALeft - 1 and
    // ARight, rows ATop - 1 and ABottom.
    TDispGroup(const TBitmap& ATiles, std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
               std::int32_t ABottom);
    ~TDispGroup() override;
    TDispGroup(const TDispGroup&) = delete;
    TDispGroup& operator=(const TDispGroup&) = delete;

    // The fields, in the order the game declares them.
    std::unique_ptr<TPicture> FTiles;
    TCanvas* Canvas = nullptr; // the main window's; set right after construction

private:
    std::unique_ptr<TTimer> FTimer;
    std::int32_t FScore = 0;
    std::unique_ptr<TDiamonds> FDiamonds;
    std::vector<std::vector<std::int32_t>> FGrid;

public:
    std::int32_t FLeft = 0;

private:
    std::int32_t FTop = 0;

public:
    std::int32_t FRight = 0;
    std::int32_t FBottom = 0;
    std::int32_t FTileSize = 0;

private:
    std::int32_t FTileCount = 0;

public:
    bool FShowGrid = false;

    // Speed and pausing.
    std::uint32_t GetInterval() const;
    void SetInterval(std::uint32_t AValue);
    bool GetRunning() const;
    void SetRunning(bool AValue);

    // Lifecycle.
    void TilesChanged(TObject* Sender);
    void ResetGrid();
    void NewPiece();
    void CheckGameOver();
    void Restart();

    // Gravity.
    void TimerTick(TObject* Sender);
    void MoveDown();
    void LockPiece();
    void ClearFullRows();

    // The player's keys.
    void HandleKey(std::uint16_t AKey);
    void MoveLeft();
    void MoveRight();
    void RotatePiece();

    // Drawing.
    void DrawTile(std::int32_t ATile, std::int32_t ACol, std::int32_t ARow, bool ATransparent);
    void EraseCell(std::int32_t ACol, std::int32_t ARow);
    void EraseRow(std::int32_t ARow);
    void FillRow(std::int32_t ATile, std::int32_t ARow);
    void ErasePiece();
    void DrawPiece();
    void DrawWalls();
    void DrawGridLines();
    void SetShowGrid(bool AValue);
    void DrawBoard(std::int32_t ATile);
    void DrawGameOver();

    // What the window and the tests read.
    std::int32_t Score() const { return FScore; }
    const TDiamonds& Piece() const { return *FDiamonds; }
    std::int32_t Cell(std::int32_t ACol, std::int32_t ARow) const { return FGrid[ARow][ACol]; }
    std::int32_t Top() const { return FTop; }
    std::int32_t TileCount() const { return FTileCount; }
    int RemainingTime() const { return FTimer->RemainingTime(); }

private:
    void SetCell(std::int32_t ACol, std::int32_t ARow, std::int32_t AValue) {
        FGrid[ARow][ACol] = AValue;
    }
    bool IsWall(std::int32_t ACol, std::int32_t ARow) const;
    TRect CellRect(std::int32_t ACol, std::int32_t ARow) const;

    // What each cell of the canvas is known to show, so that painting a cell
    // with what it already shows can be left out (it would change no pixel):
    // a tile of the sheet, a fill of a colour, or unknown. Kept for the two
    // ways the game paints whole cells, opaque tiles and erases; anything
    // else that reaches a cell (pieces, lines, text, other painters) makes
    // it unknown, found through the canvas's journal of changes.
    struct TShown {
        TCanvas* Canvas = nullptr;
        std::uint64_t After = 0;         // the canvas's change count when last in step
        std::vector<std::int64_t> Cells; // one per grid cell, row by row
    };
    TShown FShown;
    static constexpr std::int64_t kShowsUnknown = -1;
    static constexpr std::int64_t ShowsFill(TColor AColour) { return -2 - std::int64_t(AColour); }
    // The cell's entry, or null outside the grid.
    std::int64_t* Shown(std::int32_t ACol, std::int32_t ARow);
    // Brings the cells' entries up to the canvas's changes since they were
    // last in step.
    void SyncShown();
    void ForgetShown();
};

// Two cells collide when a piece's box cell (0 or 1) and the grid cell under
// it add up to more than 1: a filled cell on anything non-empty, or any box
// cell on a cell being removed.
constexpr bool Collides(std::int32_t ABoxCell, std::int32_t AGridCell) {
    return ABoxCell + AGridCell > 1;
}
