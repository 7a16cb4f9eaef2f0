#pragma once
// A playfield with the game's bounds on an in-memory canvas, and the means to
// set up a well from an ASCII picture and read it back:
//   '#' solid, '.' empty, 'x' a cell of a row being removed.

#include "engine/Udiamonds.h"
#include "platform/Random.h"
#include "tests/support/EventLoop.h"

#include <memory>
#include <string>
#include <vector>

struct TDispGroupAccess {
    static void SetCell(TDispGroup& AGame, int ACol, int ARow, std::int32_t AValue) {
        AGame.FGrid[ARow][ACol] = AValue;
    }
    static TDiamonds& Piece(TDispGroup& AGame) { return *AGame.FDiamonds; }
    static bool HasPiece(const TDispGroup& AGame) { return AGame.FDiamonds != nullptr; }
    static void SetPiece(TDispGroup& AGame, std::unique_ptr<TDiamonds> APiece) {
        AGame.FDiamonds = std::move(APiece);
    }
    static std::int32_t& Score(TDispGroup& AGame) { return AGame.FScore; }
    static std::size_t GridRows(const TDispGroup& AGame) { return AGame.FGrid.size(); }
    static const std::vector<std::vector<std::int32_t>>& Grid(const TDispGroup& AGame) {
        return AGame.FGrid;
    }
    static std::size_t GridColumns(const TDispGroup& AGame, int ARow) {
        return AGame.FGrid[ARow].size();
    }
    // Calls AVisit(col, row, belief) for every cell whose content the
    // playfield believes it knows, brought up to date with the canvas's
    // changes first. A belief is a tile index (>= 0) or the colour of a
    // fill (Fill is set).
    template <class F> static void ForEachBelief(TDispGroup& AGame, F&& AVisit) {
        AGame.SyncShown();
        const std::int64_t* shown = AGame.FShown.Cells.data();
        for (int row = 0; row <= AGame.FBottom; ++row)
            for (int col = 0; col <= AGame.FRight; ++col, ++shown)
                if (*shown >= 0)
                    AVisit(col, row, *shown, false);
                else if (*shown != TDispGroup::kShowsUnknown)
                    AVisit(col, row, -2 - *shown, true);
    }
};

// The real tile sheet, bitmap 101.
const TBitmap& TileSheet();

class Well {
public:
    // A game on a white 256 x 336 canvas with walls, board and piece drawn,
    // its pieces drawn from a fixed seed.
    explicit Well(std::uint32_t ASeed = 1);
    // The same with another tile sheet, on a canvas sized to its tiles.
    Well(std::uint32_t ASeed, const TBitmap& ATiles);
    ~Well();

    TDispGroup& game() { return *FGame; }
    TCanvas& canvas() { return FPicture.Canvas(); }
    const TBitmap& picture() const { return FPicture; }
    TDiamonds& piece() { return TDispGroupAccess::Piece(*FGame); }

    // Sets interior rows, one string of 14 cells a row, from row AFirst on;
    // by default the last string is row 19. Other rows stay as they are.
    void fill(const std::vector<std::string>& ARows, int AFirst = -1);
    // The interior rows AFirst to ALast as strings.
    std::vector<std::string> rows(int AFirst, int ALast = kWellBottom - 1) const;
    // Replaces the piece by one of AKind at (ACol, ARow), drawn with ATile.
    TDiamonds& place(int AKind, int ACol, int ARow, int ATile = 5);
    // The tile a cell of the canvas shows: 0 to 15, -1 for all white, -2 for
    // anything else.
    int tileAt(int ACol, int ARow);
    // Clears the canvas and draws walls, board and piece, as a new game does.
    void redraw();

private:
    TBitmap FPicture;
    std::unique_ptr<TDispGroup> FGame;
};

// The shape as three strings of '1' and '0', top to bottom.
std::string ShapeText(const TShape& AShape);
TShape ShapeFrom(const std::string& ARows); // "010/010/010"
