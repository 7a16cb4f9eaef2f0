// The main window's logic, on whatever system runs the tests: menu commands,
// keys, sizing and failed starts.

#include "ui/MainWindow.h"
#include "platform/ErrorHandler.h"
#include "platform/Random.h"
#include "tests/support/EventLoop.h"
#include "tests/support/NeedsAPage.h"
#include "tests/support/Well.h"
#include "tests/support/Window.h"
#include "ui/Layouts.h"

#include <gtest/gtest.h>

namespace {

// In the browser, its windows are parts of a page.
KOBBLET_NEEDS_A_PAGE("MainWindow*");

// The fixture for the window's tests. The bar that ArrowsAndSpaceReachThePieceWhilePaused expects
// as its first piece goes with the 7 given to the base, so check that test when changing the
// number.
class MainWindowTest : public WindowTest {
protected:
    MainWindowTest() : WindowTest(7) {}
    // Both switches outlive a single test. A failed ASSERT leaves a test at once, for example
    // while the tile sheet is still hidden, so they are set back here and not only in the tests
    // that use them.
    void TearDown() override {
        WindowTest::TearDown();
        seam::HideResource(kTileSheetResource, false);
        seam::RefuseTimers(false);
    }
    void press(Key AKey) { key(AKey); }
    // Needs a window that has a game, so tests click Start or check CurrentGame() first. Ask again
    // after a Start or Exit and do not keep the reference, as both can end the game it names.
    Game& game() { return MainWindowAccess::GameOf(*window); }
    TMenuItem* item(const char* AName) { return &window->FindItem(AName); }
    TColor pixel(int x, int y) {
        return window->Board().Picture().Bitmap().Canvas().GetPixel(x, y);
    }
    // The sheet holds four tiles of 16 x 16 pixels to a row. Tile 6 is in column 2 of row 1, so
    // its pixel (5, 4) is read at (37, 20).
    TColor sheetPixel(int tile, int x, int y) {
        return TileSheet().Canvas().GetPixel((tile % 4) * 16 + x, (tile / 4) * 16 + y);
    }
};

// What a page shows under the window: the way to start and every line of the
// key help as the about box says them, then every key in plain English,
// Enter included.
TEST_F(MainWindowTest, ItsHintSaysHowToStartAndEveryKey) {
    EXPECT_EQ(window->Hint(), "游戏 → 开始 · ←、→ 左右移动方块 · ↑、空格 方块变形 · "
                              "↓ 方块下落 · Enter 暂停/继续\n"
                              "← → move · ↑ or Space turn · ↓ drop · Enter pause");
}

// The menu the window builds is the layout's, item for item: names,
// captions, lines and drop-downs in the stored order.
void ExpectMenuIs(const std::vector<std::unique_ptr<TMenuItem>>& ABuilt,
                  const std::vector<TMenuLayout>& AStored) {
    // The sizes must agree before the loop indexes both lists. In a nested call a failed ASSERT
    // leaves only that level, and the menus above it are still compared.
    ASSERT_EQ(ABuilt.size(), AStored.size());
    for (std::size_t i = 0; i < AStored.size(); ++i) {
        EXPECT_EQ(ABuilt[i]->Name(), AStored[i].Name);
        EXPECT_EQ(ABuilt[i]->Caption(), AStored[i].Caption) << AStored[i].Name;
        // Goes down into the drop-down. An item without one compares two empty lists, which ends
        // the recursion.
        ExpectMenuIs(ABuilt[i]->Items(), AStored[i].Items);
    }
}

TEST_F(MainWindowTest, TheMenuIsTheLayoutsItemsAndCaptionsInOrder) {
    ExpectMenuIs(window->Menu(), MainWindowLayout().Menu);
    EXPECT_EQ(window->Caption(), MainWindowLayout().Caption);
    // Masks out the two permitted icons; what remains must be zero, so one further bit in the
    // layout fails the test.
    EXPECT_FALSE(window->Layout().BorderIcons & ~unsigned(biSystemMenu | biMinimize))
        << "no maximise";
}

TEST_F(MainWindowTest, ThePanelFillsTheAreaAboveTheStatusBarAndTheImageItsBevel) {
    const int width = window->ClientWidth(), height = window->ClientHeight();
    const TRect bar = window->StatusBar().BoundsRect();
    EXPECT_EQ(bar, Rect(0, height - window->StatusBar().Layout().Height, width, height))
        << "the status bar across the bottom, at its stored height";
    const TPanel& frame = window->Control<TPanel>("Frame");
    EXPECT_EQ(frame.BoundsRect(), Rect(0, 0, width, bar.Top)) << "the panel, all above it";
    EXPECT_EQ(window->Board().BoundsRect(), frame.ClientRect()) << "the image, inside its bevel";
    // Without this check the line above would also pass for a panel with no bevel, whose client
    // area is simply its whole area.
    EXPECT_GT(frame.ClientRect().Left, 0) << "the panel has a bevel";
}

TEST_F(MainWindowTest, BeforeTheFirstStartKeysAndCommandsDoNothing) {
    for (Key key : {Key::Enter, Key::Left, Key::Space, Key::Down, Key::None})
        press(key);
    // Each of these commands works on a game, and there is none yet. They have to return quietly:
    // no game made, no picture, no message and no change to the window's size.
    for (TMenuItem* command : {item("Restart"), item("Pause"), item("Slower"), item("Faster"),
                               item("NormalSpeed"), item("GridLines")})
        command->Click();
    EXPECT_EQ(window->CurrentGame(), nullptr);
    EXPECT_FALSE(window->Board().HasPicture());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->ClientWidth(), window->Layout().ClientWidth);
    EXPECT_EQ(window->ClientHeight(), window->Layout().ClientHeight)
        << "the stored area under the menu";
}

TEST_F(MainWindowTest, StartShowsTheWholeSceneAndRuns) {
    const TRect placed = window->BoundsRect();
    item("Start")->Click();
    ASSERT_NE(window->CurrentGame(), nullptr);
    EXPECT_TRUE(game().Running());
    if (window->CanSetOuterSize()) {
        // The layout's outer size, as the system lets a program set it; the
        // image is what the frame leaves, never less than the scene.
        EXPECT_EQ(window->BoundsRect().Width(), 256 + window->Layout().FrameWidth);
        // The scene is 256 x 336 pixels, which is 16 x 21 tiles of 16. The layout's frame sizes
        // are added because BoundsRect() is the outer size.
        EXPECT_EQ(window->BoundsRect().Height(), 336 + window->Layout().FrameHeight);
        EXPECT_GE(window->Board().Width(), 256);
        EXPECT_GE(window->Board().Height(), 336);
    } else {
        EXPECT_EQ(window->Board().Width(), 256) << "the scene at 1:1";
        EXPECT_EQ(window->Board().Height(), 336);
    }
    const TBitmap& picture = window->Board().Picture().Bitmap();
    EXPECT_EQ(picture.Width(), window->Board().Width()) << "the picture takes the image's size";
    EXPECT_EQ(picture.Height(), window->Board().Height());
    EXPECT_EQ(window->BoundsRect().Left, placed.Left) << "the window keeps its top-left corner";
    EXPECT_EQ(window->BoundsRect().Top, placed.Top);
    // Picture pixel (5, 20) is in tile column 0, row 1, at offset (5, 4) within the tile. Likewise
    // (250, 330) below is in column 15, row 20, at offset (10, 10): the last tile of the scene.
    EXPECT_EQ(pixel(5, 20), sheetPixel(kWallTile, 5, 4)) << "a wall tile";
    EXPECT_EQ(pixel(250, 330), sheetPixel(kWallTile, 10, 10));
    EXPECT_EQ(pixel(100, 250), clWhite) << "an empty well";
    const Piece& piece = game().CurrentPiece();
    bool pieceShown = false;
    // Cells counts rows and columns from 1, and Col and Row give the place of cell (1, 1). With
    // Col 5, a cell in column 3 has its middle at x = (5 + 3 - 1) * 16 + 8 = 120.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (piece.Cells(r, c))
                pieceShown = pixel((piece.Col + c - 1) * 16 + 8, (piece.Row + r - 1) * 16 + 8) ==
                             sheetPixel(piece.Tile, 8, 8);
    EXPECT_TRUE(pieceShown) << "the first piece in the spawn box";
    bool scoreInk = false;
    // Looks only for something that is not white in the top left strip, so the check does not
    // depend on how a system's font draws the glyphs.
    for (int x = 1; x < 40; ++x)
        for (int y = 0; y < 14; ++y)
            scoreInk = scoreInk || pixel(x, y) != clWhite;
    EXPECT_TRUE(scoreInk);

    const TRect size = window->BoundsRect();
    item("Start")->Click();
    EXPECT_EQ(window->BoundsRect(), size) << "a second start keeps the size";
}

TEST_F(MainWindowTest, StartDuringAGameBeginsAFreshOne) {
    item("Start")->Click();
    // Everything that is checked below is first moved off its starting value: the interval to 600,
    // the grid on, the score to 90, and the game paused. Otherwise a Start that kept the old game
    // could pass.
    item("Slower")->Click();
    item("GridLines")->Click();
    GameAccess::Score(game()) = 90;
    item("Pause")->Click();
    item("Start")->Click();
    EXPECT_EQ(game().Score(), 0);
    EXPECT_EQ(game().Interval(), 500u);
    EXPECT_FALSE(game().ShowGrid());
    EXPECT_TRUE(game().Running());
}

TEST_F(MainWindowTest, SpeedCommandsStepByAHundredDownToOne) {
    item("Start")->Click();
    std::vector<std::uint32_t> faster;
    for (int i = 0; i < 6; ++i) {
        item("Faster")->Click();
        faster.push_back(game().Interval());
    }
    // From 500 each click takes 100 off. The step from 100 would reach 0, so the interval stops at
    // 1 and stays there on the sixth click.
    EXPECT_EQ(faster, (std::vector<std::uint32_t>{400, 300, 200, 100, 1, 1}));
    // Slower adds its 100 to the 1 as it stands, giving 101 and 201; it does not go back to round
    // hundreds. NormalSpeed sets 500 outright, so a second click changes nothing.
    item("Slower")->Click();
    EXPECT_EQ(game().Interval(), 101u);
    item("Slower")->Click();
    EXPECT_EQ(game().Interval(), 201u);
    item("NormalSpeed")->Click();
    EXPECT_EQ(game().Interval(), 500u);
    item("NormalSpeed")->Click();
    EXPECT_EQ(game().Interval(), 500u);
}

// Past what the system timer can wait (2^31 - 1 ms, about 24.8 days) the
// timer waits that long; past the largest interval Slower stays there.
TEST_F(MainWindowTest, SlowerPastTheTimersLimitKeepsTheGameRunning) {
    item("Start")->Click();
    const std::uint32_t timerLimit = 0x7FFFFFFF;
    // Starts 50 below the limit, so that one step of 100 ends 50 above it. The game keeps the full
    // interval; only the timer's wait is cut short.
    game().SetInterval(timerLimit - 50);
    item("Slower")->Click();
    EXPECT_EQ(game().Interval(), timerLimit + 50);
    EXPECT_TRUE(game().Running());
    // 24 days are 2,073,600,000 ms, which still fits a 32-bit int and lies just under the longest
    // wait of 2,147,483,647 ms.
    EXPECT_GT(window->RemainingTime(), 24 * 24 * 3600 * 1000);
    // Adding 100 here would wrap a 32-bit number round to 49 and make the game suddenly very fast.
    // The first click has to stop at the largest value, and the next two have to stay there.
    game().SetInterval(0xFFFFFFFFu - 50);
    for (int i = 0; i < 3; ++i) {
        item("Slower")->Click();
        EXPECT_EQ(game().Interval(), 0xFFFFFFFFu) << "Slower must not wrap round";
    }
    EXPECT_TRUE(game().Running());
    item("Faster")->Click();
    EXPECT_EQ(game().Interval(), 0xFFFFFFFFu - 100);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, ASpeedChangeWhilePausedKeepsThePause) {
    item("Start")->Click();
    item("Pause")->Click();
    // While paused, Faster changes the stored interval but must not start the clock. After Enter
    // the wait is at most the new 400, which shows that resuming does not use the old 500.
    item("Faster")->Click();
    EXPECT_FALSE(game().Running());
    EXPECT_EQ(game().Interval(), 400u);
    press(Key::Enter);
    EXPECT_TRUE(game().Running());
    EXPECT_LE(window->RemainingTime(), 400);
}

TEST_F(MainWindowTest, EnterAndPauseToggleTheSameStateAlsoAfterGameOver) {
    item("Start")->Click();
    item("Pause")->Click();
    EXPECT_FALSE(game().Running());
    // The menu and the key are mixed on purpose: Enter undoes the menu's pause and the menu undoes
    // Enter's. Two separate pause flags would fail here.
    press(Key::Enter);
    EXPECT_TRUE(game().Running());
    press(Key::Enter);
    EXPECT_FALSE(game().Running());
    item("Pause")->Click();
    EXPECT_TRUE(game().Running());

    // Solid cells at columns 7 to 9 of row 3 make CheckGameOver end the game at once, without
    // playing up to that height.
    GameAccess::SetCell(game(), 8, 3, kSolid);
    GameAccess::SetCell(game(), 7, 3, kSolid);
    GameAccess::SetCell(game(), 9, 3, kSolid);
    play([](Game& AGame) { GameAccess::CheckGameOver(AGame); });
    ASSERT_FALSE(game().Running()) << "game over";
    press(Key::Enter);
    EXPECT_TRUE(game().Running());
    item("Pause")->Click();
    EXPECT_FALSE(game().Running());
    // Restart is clicked while the finished game is stopped, so it has to set the game running by
    // itself and supply a piece that falls.
    item("Restart")->Click();
    EXPECT_TRUE(game().Running()) << "restart begins again";
    EXPECT_TRUE(game().CurrentPiece().Falling);
}

TEST_F(MainWindowTest, ArrowsAndSpaceReachThePieceWhilePaused) {
    item("Start")->Click();
    item("Pause")->Click();
    const int col = game().CurrentPiece().Col, row = game().CurrentPiece().Row;
    press(Key::Left);
    EXPECT_EQ(game().CurrentPiece().Col, col - 1);
    // The piece is one column left of its start by now, so two steps to the right bring it to col
    // + 1.
    press(Key::Right);
    press(Key::Right);
    EXPECT_EQ(game().CurrentPiece().Col, col + 1);
    press(Key::Down);
    EXPECT_EQ(game().CurrentPiece().Row, row + 1);
    // The seed's first piece is the bar: Space lays it flat, Up stands it
    // up again.
    ASSERT_EQ(game().CurrentPiece().Kind, 1) << "the seed's first piece";
    // A copy, so it keeps the first position while the piece turns. Both keys must work for the
    // checks to hold: if either did nothing, the shape would not both differ after one turn and
    // match after two.
    const Shape before = game().CurrentPiece().Cells;
    press(Key::Space);
    const Shape once = game().CurrentPiece().Cells;
    press(Key::Up);
    EXPECT_FALSE(once == before);
    EXPECT_TRUE(game().CurrentPiece().Cells == before);
    EXPECT_FALSE(game().Running());
}

TEST_F(MainWindowTest, TheGridCommandTogglesTheLines) {
    item("Start")->Click();
    item("GridLines")->Click();
    EXPECT_TRUE(game().ShowGrid());
    // x = 240 is a multiple of 16, where a vertical line runs, while y = 100 lies between two
    // horizontal ones. Red is a TColor's low byte, so 0xFFF0F0 is a pale blue.
    EXPECT_EQ(pixel(240, 100), 0xFFF0F0u);
    item("GridLines")->Click();
    EXPECT_FALSE(game().ShowGrid());
}

TEST_F(MainWindowTest, ExitEndsTheGameAndClosesTheWindow) {
    item("Start")->Click();
    item("Exit")->Click();
    EXPECT_EQ(window->CurrentGame(), nullptr);
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->RemainingTime(), -1) << "the clock stopped";
    press(Key::Left); // nothing is left to reach
    // Restart and Pause can both set a game running, so after Exit they are the commands that
    // might start the clock again.
    item("Restart")->Click();
    item("Pause")->Click();
    EXPECT_EQ(window->CurrentGame(), nullptr);
    EXPECT_EQ(window->RemainingTime(), -1) << "nothing started the clock again";
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheGame) {
    item("Start")->Click();
    window->Close();
    EXPECT_EQ(window->CurrentGame(), nullptr);
}

TEST_F(MainWindowTest, AMissingTileSheetFailsTheStartAndLeavesNoGame) {
    item("Start")->Click();
    ASSERT_NE(window->CurrentGame(), nullptr);
    // Hidden only after a first good start, so the failing Start finds a game already running.
    // That game must go as well, and not live on behind the error.
    seam::HideResource(kTileSheetResource, true);
    item("Start")->Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Resource 101 not found");
    EXPECT_EQ(window->CurrentGame(), nullptr);
    for (Key key : {Key::Enter, Key::Left, Key::Right, Key::Up, Key::Down})
        press(key);
    for (TMenuItem* command : {item("Restart"), item("Pause"), item("Slower"), item("Faster"),
                               item("NormalSpeed"), item("GridLines")})
        command->Click();
    EXPECT_EQ(window->CurrentGame(), nullptr);
    EXPECT_EQ(messages.size(), 1u);

    // The failure must not stick: once the sheet can be found again, the same window starts a game
    // as usual.
    seam::HideResource(kTileSheetResource, false);
    item("Start")->Click();
    ASSERT_NE(window->CurrentGame(), nullptr);
    EXPECT_TRUE(game().Running());
}

TEST_F(MainWindowTest, ATimerThatCannotStartFailsTheStartAndTheLoopGoesOn) {
    seam::RefuseTimers(true);
    item("Start")->Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Not enough timers available");
    EXPECT_EQ(window->CurrentGame(), nullptr);
    press(Key::Enter);
    seam::RefuseTimers(false);
    item("Start")->Click();
    EXPECT_NE(window->CurrentGame(), nullptr);
    // Lets the event loop run on for a while, so that a second message arriving late would be
    // caught by the count below.
    Spin(20);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MainWindowTest, TheGameRunsOnItsOwnTicks) {
    item("Start")->Click();
    // A short interval keeps the test quick. Nothing presses a key, so only the timer can move the
    // piece down a row.
    play([](Game& AGame) { AGame.SetInterval(20); });
    const int row = game().CurrentPiece().Row;
    EXPECT_TRUE(SpinUntil([&] { return game().CurrentPiece().Row > row; }));
}

TEST_F(MainWindowTest, TwoWindowsPlayTheirOwnGames) {
    MainWindow other;
    other.Show();
    item("Start")->Click();
    other.FindItem("Start").Click();
    // Each window is given a different change: speed and grid here, the pause in the other. State
    // shared between them would show up in one of the pairs of checks below.
    item("Faster")->Click();
    item("GridLines")->Click();
    other.FindItem("Pause").Click();
    const Game& mine = *window->CurrentGame();
    const Game& theirs = *other.CurrentGame();
    EXPECT_EQ(mine.Interval(), 400u);
    EXPECT_EQ(theirs.Interval(), 500u);
    EXPECT_TRUE(mine.ShowGrid());
    EXPECT_FALSE(theirs.ShowGrid());
    EXPECT_TRUE(mine.Running());
    EXPECT_FALSE(theirs.Running());
    EXPECT_EQ(other.Board().Picture().Bitmap().Canvas().GetPixel(48, 100), clWhite)
        << "no grid line on the other board";

    other.FindItem("Exit").Click();
    EXPECT_EQ(other.CurrentGame(), nullptr);
    ASSERT_NE(window->CurrentGame(), nullptr) << "one window's exit ends only its game";
    EXPECT_TRUE(window->CurrentGame()->Running());
    // Counts the game objects themselves: the other window's game is really destroyed, not just
    // out of reach.
    EXPECT_EQ(Game::Live(), 1);
}

} // namespace

namespace {

// Every key, eight times over, in every state of the window.
TEST_F(MainWindowTest, EveryKeyInEveryStateIsSafe) {
    // Counts in int because a scoped enum has no ++. The loop depends on None being the first key
    // and Down the last; a key added after Down would be left out.
    auto storm = [this] {
        for (int round = 0; round < 8; ++round)
            for (int key = int(Key::None); key <= int(Key::Down); ++key)
                window->KeyDown(Key(key));
    };
    storm(); // before the first Start
    EXPECT_EQ(window->CurrentGame(), nullptr);
    item("Start")->Click();
    storm(); // running: Enter toggles eight times, so it runs on
    EXPECT_TRUE(game().Running());
    item("Pause")->Click();
    storm(); // paused
    EXPECT_FALSE(game().Running());
    // One filled cell in the well's top row is enough for CheckGameOver to end the game.
    GameAccess::SetCell(game(), 7, kWellTop, kRemoved);
    play([](Game& AGame) { GameAccess::CheckGameOver(AGame); });
    storm(); // over
    EXPECT_TRUE(game().Over());
    // The walls stand just outside the well, at kWellLeft - 1 and at kWellRight, which is itself
    // no longer part of it. A piece pushed into a wall would have overwritten kSolid there.
    for (int row = kWellTop - 1; row <= kWellBottom; ++row) {
        EXPECT_EQ(game().Cell(kWellLeft - 1, row), kSolid);
        EXPECT_EQ(game().Cell(kWellRight, row), kSolid);
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
