#pragma once
// The main window: the board the game is shown on, the menu of commands and
// the keyboard. It owns its game, the game's clock and the painter.

#include "engine/Game.h"
#include "engine/ScenePainter.h"
#include "platform/Controls.h"
#include "platform/Timer.h"

#include <functional>
#include <memory>

class AboutBox;
struct WindowCommand;

class MainWindow : public TForm {
    friend struct MainWindowAccess; // the tests' way in
public:
    MainWindow();
    ~MainWindow() override;

    TImage& Board() const { return *FBoard; }
    TStatusBar& StatusBar() const { return *FStatusBar; }

    // The running game, or null before the first Start and after a failed
    // one.
    const Game* CurrentGame() const { return FGame.get(); }
    // The game's clock: milliseconds to the next tick, -1 while stopped.
    int RemainingTime() const { return FTimer.RemainingTime(); }
    // The about box while it is shown, or null.
    AboutBox* OpenAboutBox() const { return FAboutBox.get(); }

    // The window's own commands; the others are steps of the game
    // (ui/Commands.cpp).
    void Start();
    void ShowAbout();
    void Exit();
    // Runs a command of the table, by its key or its menu item.
    void Run(const WindowCommand& ACommand);

private:
    void BindMenu();
    void KeyPressed(Key AKey);
    void Tick();
    // Runs a step of the game, if there is one, shows what it changed and
    // keeps the clock in step with it.
    void Play(const std::function<void(Game&)>& AStep);
    void KeepClockInStep();
    // Says in words what the board shows, for those who cannot see it.
    void DescribeBoard();
    // Gives the window the outer size where the system lets a program set
    // it, so that the board shows the whole scene.
    // The sizes are in the window's pixels.
    void FitBoard(int ASceneWidth, int ASceneHeight);
    void SizeToBoard(int ASceneWidth, int ASceneHeight);
    void EndGame();

    TImage* FBoard = nullptr;
    TStatusBar* FStatusBar = nullptr;
    std::unique_ptr<ScenePainter> FPainter;
    std::unique_ptr<Game> FGame;
    // Made by About, destroyed once it has closed.
    std::unique_ptr<AboutBox> FAboutBox;
    // Last, so that it stops first.
    TTimer FTimer;
};
