#pragma once
// A game with the means to set up its well from an ASCII picture and read it
// back ('#' solid, '.' empty, 'x' a cell of a row being removed), and a
// scene that paints every step of it on an in-memory canvas.

#include "engine/Game.h"
#include "engine/ScenePainter.h"
#include "platform/Random.h"

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct GameAccess {
    // A cell set from outside is new to the viewer too.
    static void SetCell(Game& AGame, int ACol, int ARow, std::int32_t AValue) {
        AGame.SetCell(ACol, ARow, AValue);
        AGame.PaintedOver(ACol, ARow);
    }
    // Starts or stops the clock without a step of its own.
    static void SetRunning(Game& AGame, bool AValue) { AGame.FRunning = AValue; }
    static Piece& CurrentPiece(Game& AGame) { return AGame.FPiece; }
    static std::int32_t& Score(Game& AGame) { return AGame.FScore; }
    // The test a new piece passes at its spawn, as a step of its own.
    static void CheckGameOver(Game& AGame) {
        AGame.BeginStep();
        AGame.CheckGameOver();
    }
};

// Readable names for the game's types in test output.
void PrintTo(const Shape& AShape, std::ostream* AOut);
void PrintTo(const SceneChange& AChange, std::ostream* AOut);

// The real tile sheet, bitmap 101.
const TBitmap& TileSheet();

class Well {
public:
    // A game whose pieces come from a fixed seed, drawn with the tiles of a
    // sheet of ATileCount tiles.
    explicit Well(std::uint32_t ASeed = 1, std::int32_t ATileCount = 16);
    virtual ~Well();
    Well(const Well&) = delete;
    Well& operator=(const Well&) = delete;

    Game& game() { return *FGame; }
    const Game& game() const { return *FGame; }
    Piece& piece() { return GameAccess::CurrentPiece(*FGame); }

    // The game's steps, each shown as the window shows it.
    void tick() {
        step([](Game& AGame) { AGame.Tick(); });
    }
    void move(Move AMove) {
        step([AMove](Game& AGame) { AGame.HandleMove(AMove); });
    }
    void restart() {
        step([](Game& AGame) { AGame.Restart(); });
    }
    void showGrid(bool AValue) {
        step([AValue](Game& AGame) { AGame.SetShowGrid(AValue); });
    }
    void checkGameOver() {
        step([](Game& AGame) { GameAccess::CheckGameOver(AGame); });
    }
    template <class F> void step(F&& AStep) {
        AStep(*FGame);
        show();
    }

    // Sets interior rows, one string of 14 cells a row, from row AFirst on;
    // by default the last string is row 19. Other rows stay as they are.
    void fill(const std::vector<std::string>& ARows, int AFirst = -1);
    // The interior rows AFirst to ALast as strings.
    std::vector<std::string> rows(int AFirst, int ALast = kWellBottom - 1) const;
    // Replaces the piece by one of AKind at (ACol, ARow), drawn with ATile.
    Piece& place(int AKind, int ACol, int ARow, int ATile = 5);

    // What the reports so far leave each cell showing, kept from the
    // changes alone: a tile of the sheet, or one of these.
    static constexpr int kBlank = -1, kUnderLines = -2, kUnderText = -3;
    static constexpr int kPieceTile = 100; // + the tile, its key colour left out
    int sketch(int ACol, int ARow) const {
        return FSketch[std::size_t(ARow * kWellColumns + ACol)];
    }

protected:
    // Shows what the last step changed.
    virtual void show();

private:
    void sketchInterior(int AShows);

    std::unique_ptr<Game> FGame;
    std::array<int, kWellColumns * kWellRows> FSketch{};
};

// A well whose steps are painted on a white 256 x 336 canvas, the whole
// scene drawn first as a new game does.
class Scene : public Well {
public:
    explicit Scene(std::uint32_t ASeed = 1);
    // The same with another tile sheet, on a canvas sized to its tiles.
    Scene(std::uint32_t ASeed, const TBitmap& ATiles);

    TCanvas& canvas() { return FPicture.Canvas(); }
    const TBitmap& picture() const { return FPicture; }
    const ScenePainter& painter() const { return *FPainter; }
    // Paints one change, outside any step.
    void paint(const SceneChange& AChange) { FPainter->Paint(canvas(), AChange); }

    // The tile a cell of the canvas shows: 0 to 15, -1 for all white, -2 for
    // anything else.
    int tileAt(int ACol, int ARow);
    // Clears the canvas and draws walls, well and piece, as a new game does,
    // leaving the clock as it is.
    void redraw();

protected:
    void show() override;

private:
    TBitmap FPicture;
    std::unique_ptr<ScenePainter> FPainter;
};

// The shape as three strings of '1' and '0', top to bottom.
std::string ShapeText(const Shape& AShape);
Shape ShapeFrom(const std::string& ARows); // "010/010/010"
