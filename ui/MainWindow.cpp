#include "ui/MainWindow.h"

#include "generated/Version.h"
#include "ui/AboutBox.h"
#include "ui/Commands.h"
#include "ui/Layouts.h"
#include "ui/VersionStamp.h"

#include <algorithm>
#include <cmath>
#include <utility>

MainWindow::MainWindow() : TForm(MainWindowLayout()) {
    FBoard = &Control<TImage>("Board");
    FStatusBar = &Control<TStatusBar>("StatusBar");
    FTimer.SetEnabled(false);
    FTimer.SetOnTimer([this] { Tick(); });
    BindMenu();
    SetHint(HowToPlay());
    OnKeyDown = [this](Key AKey) { KeyPressed(AKey); };
    // However the window closes, the game goes with it.
    OnClose = [this] { EndGame(); };
    // Where a scene pixel is not one of the window's, the board already has
    // the size Start gives it, so that Start barely changes the window.
    const int wider = FormPixelsOfPicture(FBoard->Width()) - FBoard->Width();
    const int taller = FormPixelsOfPicture(FBoard->Height()) - FBoard->Height();
    if (wider != 0 || taller != 0)
        SetClientSize(ClientWidth() + wider, ClientHeight() + taller);
}

MainWindow::~MainWindow() {
    EndGame();
}

void MainWindow::BindMenu() {
    for (const WindowCommand& command : WindowCommands())
        FindItem(command.Item).OnClick = [this, &command] { Run(command); };
}

void MainWindow::Run(const WindowCommand& ACommand) {
    if (ACommand.Does)
        (this->*ACommand.Does)();
    else
        Play([&ACommand](Game& AGame) { (AGame.*ACommand.Plays)(); });
}

void MainWindow::Play(const std::function<void(Game&)>& AStep) {
    if (!FGame)
        return;
    AStep(*FGame);
    FPainter->Paint(FBoard->Canvas(), FGame->Changes());
    DescribeBoard();
    KeepClockInStep();
}

void MainWindow::DescribeBoard() {
    std::string words = ScenePainter::ScoreText(FGame->Score());
    if (FGame->Over())
        words.append(" ").append(ScenePainter::GameOverText());
    if (words != FBoard->Caption())
        FBoard->SetCaption(words);
}

void MainWindow::KeepClockInStep() {
    if (FTimer.Interval() != FGame->Interval())
        FTimer.SetInterval(FGame->Interval());
    try {
        FTimer.SetEnabled(FGame->Running());
    } catch (...) {
        // A clock the system refused does not run, and the game knows it.
        FGame->SetRunning(false);
        throw;
    }
}

void MainWindow::KeyPressed(Key AKey) {
    if (const WindowCommand* command = CommandOfKey(AKey))
        Run(*command);
    else if (const std::optional<Move> move = MoveOfKey(AKey))
        Play([move](Game& AGame) { AGame.HandleMove(*move); });
}

void MainWindow::Tick() {
    Play(&Game::Tick);
}

// A start that fails leaves no game, so no key or command can reach one.
void MainWindow::Start() {
    EndGame();
    TBitmap tiles;
    tiles.LoadFromResourceID(kTileSheetResource);
    FPainter = std::make_unique<ScenePainter>(tiles);
    FGame = std::make_unique<Game>(FPainter->TileCount());
    try {
        FitBoard(FormPixelsOfPicture(FPainter->SceneWidth()),
                 FormPixelsOfPicture(FPainter->SceneHeight()));
        // The picture takes the board's size: where the frame left more
        // than the scene, the rows below it are the picture's too.
        FBoard->Picture().Bitmap().SetSize(
            std::max(FPainter->SceneWidth(), PicturePixelsOfForm(FBoard->Width())),
            std::max(FPainter->SceneHeight(), PicturePixelsOfForm(FBoard->Height())));
        Play(&Game::Start);
    } catch (...) {
        EndGame();
        throw;
    }
}

// Each showing is a new box, made from the stored layout, and gone once it
// closes; the game goes on behind it.
void MainWindow::ShowAbout() {
    if (FAboutBox)
        return;
    FAboutBox = std::make_unique<AboutBox>(this);
    FAboutBox->Version().SetCaption(ApplyVersion(FAboutBox->Version().Caption(), kVersion));
    try {
        FAboutBox->ShowModal([this] { FAboutBox.reset(); });
    } catch (...) {
        FAboutBox.reset();
        throw;
    }
}

void MainWindow::Exit() {
    EndGame();
    Close();
}

// The clock stops before the game it drives is gone.
void MainWindow::EndGame() {
    FTimer.SetEnabled(false);
    FGame.reset();
    FPainter.reset();
}

// The window grows at Start, keeping its top left while it stays on the
// screen.
void MainWindow::FitBoard(int ASceneWidth, int ASceneHeight) {
    SizeToBoard(ASceneWidth, ASceneHeight);
    KeepOnScreen();
}

void MainWindow::SizeToBoard(int ASceneWidth, int ASceneHeight) {
    if (CanSetOuterSize()) {
        // The layout's frame is the system's chrome at scale 1, which grows
        // by the system's scale where the scene grows by the picture scale
        // (at 150 %, by 1.5 beside 2). Where the frame is thicker than the
        // layout's, the window grows just enough to show the scene whole.
        const double chrome = ChromeScale();
        SetOuterSize(ASceneWidth + int(std::lround(Layout().FrameWidth * chrome)),
                     ASceneHeight + int(std::lround(Layout().FrameHeight * chrome)));
        const int narrow = std::max(0, ASceneWidth - FBoard->Width());
        const int low = std::max(0, ASceneHeight - FBoard->Height());
        if (narrow > 0 || low > 0)
            SetClientSize(ClientWidth() + narrow, ClientHeight() + low);
        return;
    }
    // Where the frame is the window manager's, the window is sized from
    // what its bars and the frame's bevel take, so that the board is the
    // scene exactly; it keeps its top-left corner.
    SetClientSize(ClientWidth() + ASceneWidth - FBoard->Width(),
                  ClientHeight() + ASceneHeight - FBoard->Height());
}
