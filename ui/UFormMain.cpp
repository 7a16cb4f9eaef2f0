#include "ui/UFormMain.h"

#include "ui_FormMain.h"

#include "generated/Version.h"
#include "platform/ErrorHandler.h"
#include "ui/UPub_Version.h"
#include "ui/UnitFormAbout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <limits>

TFormMain* FormMain = nullptr;
std::unique_ptr<TDispGroup> DispGroup;

namespace {
// The stored layout's area under the menu bar: panel and status bar.
constexpr int kStoredClientWidth = 257;
constexpr int kStoredClientHeight = 381;
constexpr int kSpeedStep = 100;
} // namespace

TFormMain::TFormMain(QWidget* AParent)
    : QMainWindow(AParent), ui(std::make_unique<Ui::FormMain>()) {
    ui->setupUi(this);
    bindControls();
    connectMenu();
    FormCreate(this);
}

TFormMain::~TFormMain() {
    DispGroup.reset();
}

void TFormMain::bindControls() {
    Panel1 = ui->Panel1;
    Image1 = ui->Image1;
    MainMenu1 = ui->MainMenu1;
    N1 = ui->N1;
    N2 = ui->N2;
    N3 = ui->N3;
    N5 = ui->N5;
    N7 = ui->N7;
    N21 = ui->N21;
    N10 = ui->N10;
    N11 = ui->N11;
    N12 = ui->N12;
    N6 = ui->N6;
    StatusBar1 = ui->StatusBar1;
    N14 = ui->N14;
    N13 = ui->N13;
    N9 = ui->N9;
}

void TFormMain::connectMenu() {
    auto bind = [this](QAction* AItem, void (TFormMain::*AHandler)(QObject*)) {
        connect(AItem, &QAction::triggered, this,
                [this, AItem, AHandler] { Guarded([&] { (this->*AHandler)(AItem); }); });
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
}

void TFormMain::FormCreate(QObject*) {
    // What the layout format cannot hold: a pixel-sized font, the frame's
    // buttons, the stored size and the first place on the screen.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The window takes every key itself; none of its controls takes focus.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kStoredClientWidth, MainMenu1->sizeHint().height() + kStoredClientHeight);
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    setFocus();
}

TDispGroup* TFormMain::Game() const {
    return FStarted ? DispGroup.get() : nullptr;
}

bool TFormMain::event(QEvent* AEvent) {
    // Tab is a key of the game's like any other, not a focus move.
    if (AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QMainWindow::event(AEvent);
}

void TFormMain::keyPressEvent(QKeyEvent* AEvent) {
    std::uint16_t key = VirtualKeyOf(*AEvent);
    const TShiftState shift = ShiftStateOf(*AEvent);
    Guarded([&] { FormKeyDown(this, key, shift); });
    // Not marked as handled: Alt and F10 go on to the menu bar as usual.
    QMainWindow::keyPressEvent(AEvent);
}

void TFormMain::closeEvent(QCloseEvent* AEvent) {
    DispGroup.reset();
    QMainWindow::closeEvent(AEvent);
}

void TFormMain::FormKeyDown(QObject*, std::uint16_t& Key, TShiftState) {
    TDispGroup* game = Game();
    if (!game)
        return;
    if (Key == VK_RETURN)
        game->SetRunning(!game->GetRunning());
    else
        game->HandleKey(Key);
}

void TFormMain::N2Click(QObject*) {
    gamestart();
}

void TFormMain::N13Click(QObject*) {
    if (TDispGroup* game = Game())
        game->Restart();
}

void TFormMain::N21Click(QObject*) {
    if (TDispGroup* game = Game())
        game->SetRunning(!game->GetRunning());
}

void TFormMain::N10Click(QObject*) {
    // Slower has no bound but the largest interval there is: one more step
    // must not wrap round to a fast game.
    if (TDispGroup* game = Game()) {
        const std::uint32_t interval = game->GetInterval();
        constexpr std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
        game->SetInterval(interval > largest - kSpeedStep ? largest : interval + kSpeedStep);
    }
}

void TFormMain::N11Click(QObject*) {
    if (TDispGroup* game = Game()) {
        const std::uint32_t interval = game->GetInterval();
        game->SetInterval(interval > kSpeedStep ? interval - kSpeedStep : 1);
    }
}

void TFormMain::N12Click(QObject*) {
    if (TDispGroup* game = Game())
        game->SetInterval(kNormalInterval);
}

void TFormMain::N14Click(QObject*) {
    if (TDispGroup* game = Game())
        game->SetShowGrid(!game->FShowGrid);
}

void TFormMain::N9Click(QObject*) {
    TFormAbout box(this);
    FormAbout = &box;
    box.Label2->setText(ApplyVersion(box.Label2->text(), QString::fromLatin1(kVersion)));
    box.FitLabels();
    box.exec();
    FormAbout = nullptr;
}

void TFormMain::N7Click(QObject*) {
    progexit();
}

void TFormMain::N4Click(QObject*) {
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

void TFormMain::fitImage(int AWidth, int AHeight) {
    // The frame, menu bar and status bar differ between desktops, so the
    // window is sized from what they leave, keeping its top-left corner.
    layout()->activate();
    const QSize chrome = size() - Image1->size();
    setFixedSize(AWidth + chrome.width(), AHeight + chrome.height());
    layout()->activate();
}

void TFormMain::init() {
    TDispGroup& game = *DispGroup;
    fitImage((game.FRight + 1) * game.FTileSize, (game.FBottom + 1) * game.FTileSize);
    TBitmap& picture = Image1->Picture().Bitmap();
    picture.SetSize(Image1->width(), Image1->height());
    picture.Canvas().FillRect(Rect(0, 0, picture.Width(), picture.Height()));
    game.DrawWalls();
    game.DrawBoard(kSolidTile);
    game.DrawPiece();
    game.SetRunning(true);
}

void TFormMain::progexit() {
    DispGroup.reset();
    FStarted = false;
    close();
}

void TFormMain::setbmp() {
    if (!Game())
        return;
    DispGroup->FTiles->Bitmap().LoadFromResourceID(kTileSheetResource);
    init();
}
