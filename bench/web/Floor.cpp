// The floor the page is measured against: the game's own window (its menu
// bar, status bar and a 256 x 336 image) on the page's clock, and nothing
// else. It paints as the game paints, from the game's tile sheet: its first
// scene the well's walls tile by tile and the score's text, its "game" a
// 3 x 3 block of tiles falling one row per tick, repainting the same few
// cells a falling piece of the game does; Left and Right shift the block a
// column, repainting as a shifted piece does. Its games last as many ticks as
// the game's games did, one after the other (the runner puts their lengths
// in the address, #ticks=61,58,66), so that it starts again as often: its
// clock stopped and started, the image cleared and shown whole.

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Timer.h"
#include "ui/Layouts.h"

#include <emscripten.h>

#include <algorithm>

namespace {

// The length of game AGame, counted from 0; -1 for games without end.
EM_JS(int, TicksOfGame, (int AGame), {
    var lengths = (new URLSearchParams(location.hash.slice(1)).get('ticks') || '')
                      .split(',')
                      .map(Number)
                      .filter(function(n) { return n > 0; });
    return lengths.length ? lengths[AGame % lengths.length] : -1;
});

constexpr int kTop = 2, kBottom = 17, kCell = 16, kSpeedStep = 100;
constexpr int kFirstColumn = 1, kLastColumn = 12, kStartColumn = 6; // the block's leftmost cell
constexpr int kColumns = 16, kRows = 21;                            // the scene, in cells
constexpr int kTileSheet = 101;              // the game's tile sheet, by resource id
constexpr int kWallTile = 0, kBlockTile = 4; // its wall tile and a piece's tile

class Floor : public TForm {
public:
    Floor() : TForm(MainWindowLayout()) {
        FBoard = &Control<TImage>("Board");
        FTimer.SetEnabled(false);
        FTimer.SetInterval(500);
        FTimer.SetOnTimer([this] { Tick(); });
        FindItem("Start").OnClick = [this] { Start(); };
        FindItem("Restart").OnClick = [this] { Start(); };
        FindItem("Pause").OnClick = [this] { FTimer.SetEnabled(!FTimer.Enabled()); };
        FindItem("Faster").OnClick = [this] {
            FTimer.SetInterval(FTimer.Interval() > kSpeedStep ? FTimer.Interval() - kSpeedStep : 1);
        };
        FindItem("NormalSpeed").OnClick = [this] { FTimer.SetInterval(500); };
        OnKeyDown = [this](Key AKey) {
            if (AKey == Key::Enter)
                FTimer.SetEnabled(!FTimer.Enabled());
            else if (AKey == Key::Left || AKey == Key::Right)
                Shift(AKey == Key::Left ? -1 : 1);
        };
    }

private:
    void Start() {
        SetClientSize(ClientWidth() + 256 - FBoard->Width(),
                      ClientHeight() + 336 - FBoard->Height());
        TBitmap& picture = FBoard->Picture().Bitmap();
        picture.SetSize(256, 336);
        TCanvas& canvas = FBoard->Canvas();
        FTiles.LoadFromResourceID(kTileSheet);
        canvas.Brush.Color = clWhite;
        canvas.FillRect(Rect(0, 0, 256, 336));
        for (int row = kTop; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col)
                if (col == 0 || col == kColumns - 1 || row == kRows - 1)
                    Tile(kWallTile, col, row);
        canvas.TextOut(1, 0, "得分:0");
        FRow = kTop;
        FColumn = kStartColumn;
        FTicksLeft = TicksOfGame(FGames++);
        FTimer.SetEnabled(true);
    }
    void Tick() {
        Block(FRow, false);
        FRow = FRow >= kBottom ? kTop : FRow + 1;
        Block(FRow, true);
        if (--FTicksLeft == 0)
            FTimer.SetEnabled(false);
    }
    void Shift(int AColumns) {
        const int to = std::clamp(FColumn + AColumns, kFirstColumn, kLastColumn);
        if (to == FColumn)
            return;
        Block(FRow, false);
        FColumn = to;
        Block(FRow, true);
    }
    void Block(int ARow, bool AShown) {
        TCanvas& canvas = FBoard->Canvas();
        const int left = FColumn * kCell;
        if (!AShown) {
            canvas.Brush.Color = clWhite;
            canvas.FillRect(Rect(left, ARow * kCell, left + 3 * kCell, (ARow + 3) * kCell));
            return;
        }
        for (int row = ARow; row < ARow + 3; ++row)
            for (int col = FColumn; col < FColumn + 3; ++col)
                Tile(kBlockTile, col, row);
    }
    void Tile(int ATile, int ACol, int ARow) {
        const TRect source = Rect((ATile % 4) * kCell, (ATile / 4) * kCell, (ATile % 4 + 1) * kCell,
                                  (ATile / 4 + 1) * kCell);
        FBoard->Canvas().CopyRect(
            Rect(ACol * kCell, ARow * kCell, (ACol + 1) * kCell, (ARow + 1) * kCell),
            FTiles.Canvas(), source);
    }

    TImage* FBoard = nullptr;
    TBitmap FTiles;
    int FRow = kTop;
    int FColumn = kStartColumn;
    long FTicksLeft = -1;
    int FGames = 0;
    TTimer FTimer;
};

} // namespace

int main(int, char** argv) {
    int systemArgc = 1;
    TApplication application(systemArgc, argv);
    Floor floor;
    floor.Show();
    return application.Run();
}
