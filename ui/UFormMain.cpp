#include "ui/UFormMain.h"

#include "generated/Version.h"
#include "ui/Layouts.h"
#include "ui/UPub_Version.h"
#include "ui/UnitFormAbout.h"

#include <algorithm>
#include <limits>

TFormMain* FormMain = nullptr;
std::unique_ptr<TDispGroup> DispGroup;

namespace {
constexpr std::uint32_t kSpeedStep = 100;
} // namespace

TFormMain::TFormMain() : TForm(FormMainLayout()), MainMenu1(Menu()) {
    bindControls();
    bindEvents();
    FormCreate(this);
}

TFormMain::~TFormMain() {
    DispGroup.reset();
}

void TFormMain::bindControls() {
    Panel1 = &Control<TPanel>("Panel1");
    Image1 = &Control<TImage>("Image1");
    N1 = FindItem("N1");
    N2 = FindItem("N2");
    N3 = FindItem("N3");
    N5 = FindItem("N5");
    N7 = FindItem("N7");
    N21 = FindItem("N21");
    N10 = FindItem("N10");
    N11 = FindItem("N11");
    N12 = FindItem("N12");
    N6 = FindItem("N6");
    StatusBar1 = &Control<TStatusBar>("StatusBar1");
    N14 = FindItem("N14");
    N13 = FindItem("N13");
    N9 = FindItem("N9");
}

void TFormMain::bindEvents() {
    auto bind = [this](TMenuItem* AItem, void (TFormMain::*AHandler)(TObject*)) {
        AItem->OnClick = [this, AHandler](TObject* Sender) { (this->*AHandler)(Sender); };
    };
    bind(N2, &TFormMain::N2Click);
    bind(N13, &TFormMain::N13Click);
    bind(N21, &TFormMain::N21Click);
    bind(N10, &TFormMain::N10Click);
    bind(N11, &TFormMain::N11Click);
    bind(N12, &TFormMain::N12Click);
    bind(N14, &TFormMain::N14Click);
    bind(N9, &TFormMain::N9Click);
    bind(N7, &TFormMain::N7Click);
    OnKeyDown = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    OnClose = [this](TObject* Sender) { FormClose(Sender); };
}

void TFormMain::FormCreate(TObject*) {}

TDispGroup* TFormMain::Game() const {
    return FStarted ? DispGroup.get() : nullptr;
}

void TFormMain::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState) {
    TDispGroup* game = Game();
    if (!game)
        return;
    if (Key == VK_RETURN)
        game->SetRunning(!game->GetRunning());
    else
        game->HandleKey(Key);
}

// However the window closes, the playfield goes with it.
void TFormMain::FormClose(TObject*) {
    DispGroup.reset();
    FStarted = false;
}

void TFormMain::N2Click(TObject*) {
    gamestart();
}

void TFormMain::N13Click(TObject*) {
    if (TDispGroup* game = Game())
        game->Restart();
}

void TFormMain::N21Click(TObject*) {
    if (TDispGroup* game = Game())
        game->SetRunning(!game->GetRunning());
}

void TFormMain::N10Click(TObject*) {
    // Slower has no bound but the largest interval there is: one more step
    // must not wrap round to a fast game.
    if (TDispGroup* game = Game()) {
        const std::uint32_t interval = game->GetInterval();
        constexpr std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
        game->SetInterval(interval > largest - kSpeedStep ? largest : interval + kSpeedStep);
    }
}

void TFormMain::N11Click(TObject*) {
    if (TDispGroup* game = Game()) {
        const std::uint32_t interval = game->GetInterval();
        game->SetInterval(interval > kSpeedStep ? interval - kSpeedStep : 1);
    }
}

void TFormMain::N12Click(TObject*) {
    if (TDispGroup* game = Game())
        game->SetInterval(kNormalInterval);
}

void TFormMain::N14Click(TObject*) {
    if (TDispGroup* game = Game())
        game->SetShowGrid(!game->FShowGrid);
}

void TFormMain::N9Click(TObject*) {
    TFormAbout box(this);
    FormAbout = &box;
    box.Label2->SetCaption(ApplyVersion(box.Label2->Caption(), kVersion));
    box.ShowModal();
    FormAbout = nullptr;
}

void TFormMain::N7Click(TObject*) {
    progexit();
}

void TFormMain::N4Click(TObject*) {
    progexit();
}

void TFormMain::gamestart() {
    DispGroup.reset();
    // A start that fails leaves no playfield and no started flag, so no key
    // or command can reach a playfield that is gone.
    FStarted = false;
    TBitmap tiles;
    try {
        tiles.LoadFromResourceID(kTileSheetResource);
        DispGroup =
            std::make_unique<TDispGroup>(tiles, kWellLeft, kWellTop, kWellRight, kWellBottom);
        DispGroup->Canvas = &Image1->Canvas();
        FStarted = true;
        init();
    } catch (...) {
        DispGroup.reset();
        FStarted = false;
        throw;
    }
}

void TFormMain::fitImage(int AOuterWidth, int AOuterHeight, int ASceneWidth, int ASceneHeight) {
    if (CanSetOuterSize()) {
        // Where the frame is thicker than the layout's, the window grows
        // just enough to show the scene whole.
        SetOuterSize(AOuterWidth, AOuterHeight);
        const int narrow = std::max(0, ASceneWidth - Image1->Width());
        const int low = std::max(0, ASceneHeight - Image1->Height());
        if (narrow > 0 || low > 0)
            SetClientSize(ClientWidth() + narrow, ClientHeight() + low);
        return;
    }
    // Where the frame is the window manager's, the window is sized from
    // what its bars and the panel's bevel take, so that the image is the
    // scene exactly; it keeps its top-left corner.
    SetClientSize(ClientWidth() + ASceneWidth - Image1->Width(),
                  ClientHeight() + ASceneHeight - Image1->Height());
}

void TFormMain::init() {
    TDispGroup& game = *DispGroup;
    // The outer size: the frame, title bar, menu bar, status bar and the
    // panel's bevel take 8 pixels across and 70 down.
    fitImage((game.FRight + game.FLeft) * game.FTileSize + 8,
             (game.FBottom + 1) * game.FTileSize + 70, (game.FRight + 1) * game.FTileSize,
             (game.FBottom + 1) * game.FTileSize);
    TBitmap& picture = Image1->Picture().Bitmap();
    picture.SetSize(Image1->Width(), Image1->Height());
    picture.Canvas().FillRect(Rect(0, 0, picture.Width(), picture.Height()));
    game.DrawWalls();
    game.DrawBoard(kSolidTile);
    game.DrawPiece();
    game.SetRunning(true);
}

void TFormMain::progexit() {
    DispGroup.reset();
    FStarted = false;
    Close();
}

void TFormMain::setbmp() {
    if (!Game())
        return;
    DispGroup->FTiles->Bitmap().LoadFromResourceID(kTileSheetResource);
    init();
}
