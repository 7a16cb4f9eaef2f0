// The main window's logic, on whatever system runs the tests: menu commands,
// keys, sizing and failed starts.

#include "platform/ErrorHandler.h"
#include "platform/Random.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Well.h"
#include "tests/support/Window.h"
#include "ui/UFormMain.h"

#include <gtest/gtest.h>

namespace {

// Every test drives the real window through its menu items and key presses, then looks at the
// global game, the pixels of the picture and the error messages collected by the base fixture. The
// game exists only between a successful start and an exit, a close or a failed start, so most
// tests click N2 first. Two switches can make a start fail, one hiding the tile sheet and one
// refusing timers; both are put back after each test.
class MainWindow : public WindowTest {
protected:
    MainWindow() : WindowTest(7) {}
    void TearDown() override {
        WindowTest::TearDown();
        // Put back even when the test never set them, because a failed ASSERT leaves a test before
        // its own clean-up and the next start would fail too.
        seam::HideResource(kTileSheetResource, false);
        seam::RefuseTimers(false);
    }
    void press(std::uint16_t AKey) { key(AKey); }
    // Valid only while a game exists; before the first start and after an exit DispGroup is null.
    TDispGroup& game() { return *DispGroup; }
    TColor pixel(int x, int y) {
        return window->Image1->Picture().Bitmap().Canvas().GetPixel(x, y);
    }
    TColor sheetPixel(int tile, int x, int y) {
        // The sheet has four tiles of 16 by 16 to a row. Tile 5 is in column 1 and row 1, so its
        // pixel (5, 4) is at (21, 20) in the sheet.
        return TileSheet().Canvas().GetPixel((tile % 4) * 16 + x, (tile / 4) * 16 + y);
    }
};

// Gives plain pointers for comparing which items there are and in what order; the menu goes on
// owning them.
std::vector<TMenuItem*> ItemsOf(const std::vector<std::unique_ptr<TMenuItem>>& AItems) {
    std::vector<TMenuItem*> items;
    for (const auto& item : AItems)
        items.push_back(item.get());
    return items;
}

TEST_F(MainWindow, TheMenuHasItsItemsAndCaptionsInOrder) {
    // Pointers are compared, so this checks the order of the items themselves; their captions are
    // checked apart.
    EXPECT_EQ(ItemsOf(window->MainMenu1),
              (std::vector<TMenuItem*>{window->N1, window->N5, window->N9, window->N7}));
    EXPECT_EQ(window->N1->Caption(), "游戏");
    EXPECT_EQ(window->N5->Caption(), "设置");
    EXPECT_EQ(ItemsOf(window->N1->Items()),
              (std::vector<TMenuItem*>{window->N2, window->N3, window->N13, window->N21}));
    EXPECT_EQ(
        ItemsOf(window->N5->Items()),
        (std::vector<TMenuItem*>{window->N10, window->N11, window->N12, window->N6, window->N14}));
    EXPECT_TRUE(window->N3->IsLine());
    EXPECT_TRUE(window->N6->IsLine());
    const std::vector<std::pair<TMenuItem*, const char*>> captions = {
        {window->N2, "开始"},
        {window->N13, "重新开始"},
        {window->N21, "暂停/继续"},
        {window->N10, "速度减慢100ms"},
        {window->N11, "速度加快100ms"},
        {window->N12, "正常速度(500ms)"},
        {window->N14, "网格(显示/关闭)"},
        {window->N9, "关于"},
        {window->N7, "退出"}};
    for (auto [item, caption] : captions)
        EXPECT_EQ(item->Caption(), caption);
    EXPECT_EQ(window->Caption(), "Kobblet(简洁版)");
    EXPECT_EQ(window->Layout().BorderIcons, unsigned(biSystemMenu | biMinimize)) << "no maximise";
}

TEST_F(MainWindow, ThePanelFillsTheAreaAboveTheStatusBarAndTheImageItsBevel) {
    // The three rectangles depend on each other: the status bar takes 19 of the 381 pixels, the
    // panel gets the other 362, and the image stays one pixel inside the panel on each side.
    EXPECT_EQ(window->StatusBar1->BoundsRect(), Rect(0, 362, 257, 381));
    EXPECT_EQ(window->Panel1->BoundsRect(), Rect(0, 0, 257, 362));
    EXPECT_EQ(window->Image1->BoundsRect(), Rect(1, 1, 256, 361));
}

TEST_F(MainWindow, BeforeTheFirstStartKeysAndCommandsDoNothing) {
    for (std::uint16_t key : {VK_RETURN, VK_LEFT, VK_SPACE, VK_DOWN, std::uint16_t('A')})
        press(key);
    // Start, About and Exit are left out, since those three do something without a game.
    for (TMenuItem* command :
         {window->N13, window->N21, window->N10, window->N11, window->N12, window->N14})
        command->Click();
    EXPECT_FALSE(window->FStarted);
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_FALSE(window->Image1->HasPicture());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->ClientWidth(), 257);
    EXPECT_EQ(window->ClientHeight(), 381) << "the stored area under the menu";
}

TEST_F(MainWindow, StartShowsTheWholeSceneAndRuns) {
    // Taken before the start, because the start may resize the window and its corner must stay.
    const TRect placed = window->BoundsRect();
    window->N2->Click();
    ASSERT_NE(DispGroup, nullptr);
    EXPECT_TRUE(window->FStarted);
    EXPECT_TRUE(game().GetRunning());
    if (window->CanSetOuterSize()) {
        // The layout's outer size, as the system lets a program set it; the
        // image is what the frame leaves, never less than the scene.
        EXPECT_EQ(window->BoundsRect().Width(), 264);
        EXPECT_EQ(window->BoundsRect().Height(), 406);
        EXPECT_GE(window->Image1->Width(), 256);
        EXPECT_GE(window->Image1->Height(), 336);
    } else {
        // The scene is 16 cells wide and 21 high at 16 pixels each, which gives 256 by 336.
        EXPECT_EQ(window->Image1->Width(), 256) << "the scene at 1:1";
        EXPECT_EQ(window->Image1->Height(), 336);
    }
    const TBitmap& picture = window->Image1->Picture().Bitmap();
    EXPECT_EQ(picture.Width(), window->Image1->Width()) << "the picture takes the image's size";
    EXPECT_EQ(picture.Height(), window->Image1->Height());
    EXPECT_EQ(window->BoundsRect().Left, placed.Left) << "the window keeps its top-left corner";
    EXPECT_EQ(window->BoundsRect().Top, placed.Top);
    // Pixel (5, 20) is in column 0 and row 1, 4 pixels down, so it must equal pixel (5, 4) of the
    // wall tile.
    EXPECT_EQ(pixel(5, 20), sheetPixel(kWallTile, 5, 4)) << "a wall tile";
    // The opposite corner: 250 is 15 * 16 + 10 and 330 is 20 * 16 + 10, so this is pixel (10, 10)
    // of the last cell.
    EXPECT_EQ(pixel(250, 330), sheetPixel(kWallTile, 10, 10));
    EXPECT_EQ(pixel(100, 250), clWhite) << "an empty well";
    const TDiamonds& piece = game().Piece();
    bool pieceShown = false;
    // Shape cells count from 1, so the piece's own column and row belong to its first cell. With
    // FCol at 7, shape column 2 is well column 8, and its middle is at 8 * 16 + 8 = 136.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (piece.FShape(r, c))
                pieceShown = pixel((piece.FCol + c - 1) * 16 + 8, (piece.FRow + r - 1) * 16 + 8) ==
                             sheetPixel(piece.FTile, 8, 8);
    EXPECT_TRUE(pieceShown) << "the first piece in the spawn box";
    // The score's digits are not compared; one pixel that is not white in this corner is enough.
    bool scoreInk = false;
    for (int x = 1; x < 40; ++x)
        for (int y = 0; y < 14; ++y)
            scoreInk = scoreInk || pixel(x, y) != clWhite;
    EXPECT_TRUE(scoreInk);

    // The whole rectangle is kept, so a second start may neither move nor resize the window.
    const TRect size = window->BoundsRect();
    window->N2->Click();
    EXPECT_EQ(window->BoundsRect(), size) << "a second start keeps the size";
}

TEST_F(MainWindow, StartDuringAGameBeginsAFreshOne) {
    window->N2->Click();
    // From here on everything a new game must reset is changed: the interval to 600, the grid, the
    // score and the pause.
    window->N10->Click();
    window->N14->Click();
    TDispGroupAccess::Score(game()) = 90;
    window->N21->Click();
    window->N2->Click();
    EXPECT_EQ(game().Score(), 0);
    EXPECT_EQ(game().GetInterval(), 500u);
    EXPECT_FALSE(game().FShowGrid);
    EXPECT_TRUE(game().GetRunning());
}

TEST_F(MainWindow, SpeedCommandsStepByAHundredDownToOne) {
    window->N2->Click();
    std::vector<std::uint32_t> faster;
    for (int i = 0; i < 6; ++i) {
        window->N11->Click();
        faster.push_back(game().GetInterval());
    }
    // The step from 100 would end at 0, so it stops at 1 and stays there.
    EXPECT_EQ(faster, (std::vector<std::uint32_t>{400, 300, 200, 100, 1, 1}));
    window->N10->Click();
    // Slower adds to the 1 and does not go back to the round hundreds: 1 + 100 = 101, then 201.
    EXPECT_EQ(game().GetInterval(), 101u);
    window->N10->Click();
    EXPECT_EQ(game().GetInterval(), 201u);
    window->N12->Click();
    EXPECT_EQ(game().GetInterval(), 500u);
    window->N12->Click();
    EXPECT_EQ(game().GetInterval(), 500u);
}

// Past what the system timer can wait (2^31 - 1 ms, about 24.8 days) the
// timer waits that long; past the largest interval Slower stays there.
TEST_F(MainWindow, SlowerPastTheTimersLimitKeepsTheGameRunning) {
    window->N2->Click();
    const std::uint32_t timerLimit = 0x7FFFFFFF;
    // One step of 100 from here crosses the limit by 50, so the stored interval and the time
    // really waited come apart.
    game().SetInterval(timerLimit - 50);
    window->N10->Click();
    EXPECT_EQ(game().GetInterval(), timerLimit + 50);
    EXPECT_TRUE(game().GetRunning());
    // The product is 2,073,600,000 ms, or 24 days, which still fits a 32-bit int. A wait that had
    // turned negative or been cut to something short would fail.
    EXPECT_GT(game().RemainingTime(), 24 * 24 * 3600 * 1000);
    // Adding 100 here would wrap to 49 in 32 bits, a very fast game, so the interval has to stop
    // at the maximum.
    game().SetInterval(0xFFFFFFFFu - 50);
    for (int i = 0; i < 3; ++i) {
        window->N10->Click();
        EXPECT_EQ(game().GetInterval(), 0xFFFFFFFFu) << "Slower must not wrap round";
    }
    EXPECT_TRUE(game().GetRunning());
    window->N11->Click();
    // The step down starts from the maximum itself; the clicks that had no effect are not
    // remembered.
    EXPECT_EQ(game().GetInterval(), 0xFFFFFFFFu - 100);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindow, ASpeedChangeWhilePausedKeepsThePause) {
    window->N2->Click();
    window->N21->Click();
    // The speed changes while the timer is stopped, and that must not start it.
    window->N11->Click();
    EXPECT_FALSE(game().GetRunning());
    EXPECT_EQ(game().GetInterval(), 400u);
    press(VK_RETURN);
    EXPECT_TRUE(game().GetRunning());
    // The wait after resuming follows the new interval, so no more than 400 ms may remain.
    EXPECT_LE(game().RemainingTime(), 400);
}

TEST_F(MainWindow, EnterAndPauseToggleTheSameStateAlsoAfterGameOver) {
    window->N2->Click();
    // The menu item and Enter are mixed so that each has to undo what the other did.
    window->N21->Click();
    EXPECT_FALSE(game().GetRunning());
    press(VK_RETURN);
    EXPECT_TRUE(game().GetRunning());
    press(VK_RETURN);
    EXPECT_FALSE(game().GetRunning());
    window->N21->Click();
    EXPECT_TRUE(game().GetRunning());

    // Solid cells in columns 7 to 9 of row 3 are in the way of a new piece, so the next one ends
    // the game.
    TDispGroupAccess::SetCell(game(), 8, 3, kSolid);
    TDispGroupAccess::SetCell(game(), 7, 3, kSolid);
    TDispGroupAccess::SetCell(game(), 9, 3, kSolid);
    game().NewPiece();
    ASSERT_FALSE(game().GetRunning()) << "game over";
    press(VK_RETURN);
    // The toggle works on the running state alone, so it starts the ticks again even after game
    // over; only a restart brings a falling piece.
    EXPECT_TRUE(game().GetRunning());
    window->N21->Click();
    EXPECT_FALSE(game().GetRunning());
    window->N13->Click();
    EXPECT_TRUE(game().GetRunning()) << "restart begins again";
    EXPECT_EQ(game().Piece().FFalling, 1);
}

TEST_F(MainWindow, ArrowsAndSpaceReachThePieceWhilePaused) {
    window->N2->Click();
    // While paused no tick moves the piece between the presses, so exact columns and rows can be
    // expected.
    window->N21->Click();
    const int col = game().Piece().FCol, row = game().Piece().FRow;
    press(VK_LEFT);
    EXPECT_EQ(game().Piece().FCol, col - 1);
    // Two presses, from one left of the start to one right of it.
    press(VK_RIGHT);
    press(VK_RIGHT);
    EXPECT_EQ(game().Piece().FCol, col + 1);
    press(VK_DOWN);
    EXPECT_EQ(game().Piece().FRow, row + 1);
    const TShape before = game().Piece().FShape;
    press(VK_SPACE);
    press(VK_UP);
    // Space and Up each turn the piece, two turns in all. For kinds 1 and 7 nothing is expected of
    // the shape.
    if (game().Piece().FKind != 1 && game().Piece().FKind != 7) {
        EXPECT_FALSE(game().Piece().FShape == before);
    }
    EXPECT_FALSE(game().GetRunning());
}

TEST_F(MainWindow, TheGridCommandTogglesTheLines) {
    window->N2->Click();
    window->N14->Click();
    EXPECT_TRUE(game().FShowGrid);
    // 240 is 15 * 16, so the pixel lies on the border between two cells, where a grid line runs.
    EXPECT_EQ(pixel(240, 100), 0xFFF0F0u);
    window->N14->Click();
    EXPECT_FALSE(game().FShowGrid);
}

TEST_F(MainWindow, ExitDestroysThePlayfieldAndClosesTheWindow) {
    window->N2->Click();
    window->N7->Click();
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_FALSE(window->Visible());
    press(VK_LEFT); // nothing is left to reach
    // The window object outlives its closing, so a command can still arrive and must find no game
    // without failing.
    window->N13->Click();
}

TEST_F(MainWindow, ClosingTheWindowFreesThePlayfield) {
    window->N2->Click();
    // Closing directly, without the Exit command, must free the game as well.
    window->Close();
    EXPECT_EQ(DispGroup, nullptr);
}

TEST_F(MainWindow, AMissingTileSheetFailsTheStartAndLeavesNoGame) {
    // A good game comes first, to show that a failed start also removes the one that was running.
    window->N2->Click();
    ASSERT_NE(DispGroup, nullptr);
    seam::HideResource(kTileSheetResource, true);
    window->N2->Click();
    // An ASSERT, because the next line reads the first message and needs it to be there.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Resource 101 not found");
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_FALSE(window->FStarted);
    for (std::uint16_t key : {VK_RETURN, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        press(key);
    for (TMenuItem* command :
         {window->N13, window->N21, window->N10, window->N11, window->N12, window->N14})
        command->Click();
    EXPECT_EQ(DispGroup, nullptr);
    // Still the one message from the start: the keys and commands after it raised no error of
    // their own.
    EXPECT_EQ(messages.size(), 1u);

    seam::HideResource(kTileSheetResource, false);
    // A failed start must leave nothing behind that stops a later one.
    window->N2->Click();
    ASSERT_NE(DispGroup, nullptr);
    EXPECT_TRUE(game().GetRunning());
}

TEST_F(MainWindow, ATimerThatCannotStartFailsTheStartAndTheLoopGoesOn) {
    seam::RefuseTimers(true);
    window->N2->Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Not enough timers available");
    EXPECT_EQ(DispGroup, nullptr);
    press(VK_RETURN);
    seam::RefuseTimers(false);
    window->N2->Click();
    EXPECT_NE(DispGroup, nullptr);
    // The event loop runs on for a while, so that an error raised only by a tick would show up as
    // a second message.
    Spin(20);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MainWindow, ReloadingTheTileSheetDrawsTheSceneAgain) {
    window->setbmp(); // no game: nothing
    EXPECT_EQ(DispGroup, nullptr);
    window->N2->Click();
    // The game is paused so that no tick draws between the wipe and the reload; the reload then
    // sets it running again.
    game().SetRunning(false);
    // The scene is painted over, so the wall tile found below can only come from a new drawing.
    window->Image1->Picture().Bitmap().Canvas().FillRect(Rect(0, 0, 256, 336));
    window->setbmp();
    EXPECT_EQ(game().FTileSize, 16);
    EXPECT_EQ(pixel(5, 20), sheetPixel(kWallTile, 5, 4));
    EXPECT_TRUE(game().GetRunning());
}

TEST_F(MainWindow, TheGameRunsOnItsOwnTicks) {
    window->N2->Click();
    game().SetInterval(20);
    const int row = game().Piece().FRow;
    // 90 ms at 20 ms a tick leaves time for about four ticks, of which one is enough.
    Spin(90);
    EXPECT_GT(game().Piece().FRow, row);
}

} // namespace

namespace {

// Every key code with every shift state, in every state of the window.
TEST_F(MainWindow, EveryKeyCodeInEveryStateIsSafe) {
    // One storm makes 65536 * 8 = 524,288 calls straight to the handler. The code counts in an
    // int, since a 16-bit counter would wrap at 0xFFFF and never end the loop.
    auto storm = [this] {
        for (int code = 0; code <= 0xFFFF; ++code)
            for (TShiftState shift = 0; shift < 8; ++shift) {
                // A fresh variable for each call, so that a key changed by the handler is noticed
                // and does not reach the next call.
                std::uint16_t key = std::uint16_t(code);
                window->FormKeyDown(window, key, shift);
                ASSERT_EQ(key, code) << "the key is passed on unchanged";
            }
    };
    storm(); // before the first Start
    EXPECT_EQ(DispGroup, nullptr);
    window->N2->Click();
    storm(); // running: Enter toggles eight times, so it runs on
    EXPECT_TRUE(game().GetRunning());
    window->N21->Click();
    storm(); // paused
    // Enter comes once for each of the eight shift states, an even number of toggles, so the pause
    // is back at the end.
    EXPECT_FALSE(game().GetRunning());
    // The occupied cell at the top of the well stops the next piece from entering, which ends the
    // game.
    TDispGroupAccess::SetCell(game(), 7, kWellTop, kRemoved);
    game().NewPiece();
    storm(); // over
    // The toggles reach a finished game too, but none of them may bring its piece back to falling.
    EXPECT_EQ(game().Piece().FFalling, 0);
    // After all the moves the walls must be whole. They stand just outside the well: kWellLeft - 1
    // on one side and kWellRight, one past the last column, on the other.
    for (int row = kWellTop - 1; row <= kWellBottom; ++row) {
        EXPECT_EQ(game().Cell(kWellLeft - 1, row), kSolid);
        EXPECT_EQ(game().Cell(kWellRight, row), kSolid);
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
