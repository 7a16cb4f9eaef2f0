// The main window on the offscreen platform: menu commands, keys, sizing and
// failed starts.

#include "platform/ErrorHandler.h"
#include "platform/Random.h"
#include "tests/support/Well.h"
#include "tests/support/Window.h"
#include "ui/UFormMain.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <random>

namespace {

class MainWindow : public WindowTest {
protected:
    MainWindow() : WindowTest(7) {}
    void TearDown() override {
        WindowTest::TearDown();
        seam::HideResource(kTileSheetResource, false);
        seam::RefuseTimers(false);
    }
    void press(int AQtKey) { key(AQtKey); }
    TDispGroup& game() { return *DispGroup; }
    TColor pixel(int x, int y) {
        return window->Image1->Picture().Bitmap().Canvas().GetPixel(x, y);
    }
    TColor sheetPixel(int tile, int x, int y) {
        return TileSheet().Canvas().GetPixel((tile % 4) * 16 + x, (tile / 4) * 16 + y);
    }
};

TEST_F(MainWindow, TheMenuHasItsItemsAndCaptionsInOrder) {
    const QList<QAction*> bar = window->MainMenu1->actions();
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0], window->N1->menuAction());
    EXPECT_EQ(bar[1], window->N5->menuAction());
    EXPECT_EQ(bar[2], window->N9);
    EXPECT_EQ(bar[3], window->N7);
    EXPECT_EQ(window->N1->title(), "游戏");
    EXPECT_EQ(window->N5->title(), "设置");
    EXPECT_EQ(window->N1->actions(),
              (QList<QAction*>{window->N2, window->N3, window->N13, window->N21}));
    EXPECT_EQ(window->N5->actions(),
              (QList<QAction*>{window->N10, window->N11, window->N12, window->N6, window->N14}));
    EXPECT_TRUE(window->N3->isSeparator());
    EXPECT_TRUE(window->N6->isSeparator());
    const std::vector<std::pair<QAction*, const char*>> captions = {
        {window->N2, "开始"},
        {window->N13, "重新开始"},
        {window->N21, "暂停/继续"},
        {window->N10, "速度减慢100ms"},
        {window->N11, "速度加快100ms"},
        {window->N12, "正常速度(500ms)"},
        {window->N14, "网格(显示/关闭)"},
        {window->N9, "关于"},
        {window->N7, "退出"}};
    for (auto [item, caption] : captions) {
        EXPECT_EQ(item->text(), QString::fromUtf8(caption));
        EXPECT_TRUE(item->shortcut().isEmpty());
        EXPECT_TRUE(item->isEnabled());
    }
    EXPECT_EQ(window->windowTitle(), "Kobblet(简洁版)");
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(MainWindow, BeforeTheFirstStartKeysAndCommandsDoNothing) {
    for (int key : {Qt::Key_Return, Qt::Key_Left, Qt::Key_Space, Qt::Key_Down, Qt::Key_A})
        press(key);
    for (QAction* command :
         {window->N13, window->N21, window->N10, window->N11, window->N12, window->N14})
        command->trigger();
    EXPECT_FALSE(window->FStarted);
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_FALSE(window->Image1->HasPicture());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->width(), 257);
    EXPECT_EQ(window->height() - window->MainMenu1->height(), 381)
        << "the stored area under the menu";
}

TEST_F(MainWindow, StartShowsTheWholeSceneAndRuns) {
    const QPoint corner = window->pos();
    window->N2->trigger();
    ASSERT_NE(DispGroup, nullptr);
    EXPECT_TRUE(window->FStarted);
    EXPECT_TRUE(game().GetRunning());
    EXPECT_EQ(window->Image1->size(), QSize(256, 336)) << "the scene at 1:1";
    EXPECT_EQ(window->pos(), corner) << "the window keeps its top-left corner";
    EXPECT_EQ(pixel(5, 20), sheetPixel(kWallTile, 5, 4)) << "a wall tile";
    EXPECT_EQ(pixel(250, 330), sheetPixel(kWallTile, 10, 10));
    EXPECT_EQ(pixel(100, 250), clWhite) << "an empty well";
    const TDiamonds& piece = game().Piece();
    bool pieceShown = false;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (piece.FShape(r, c))
                pieceShown = pixel((piece.FCol + c - 1) * 16 + 8, (piece.FRow + r - 1) * 16 + 8) ==
                             sheetPixel(piece.FTile, 8, 8);
    EXPECT_TRUE(pieceShown) << "the first piece in the spawn box";
    bool scoreInk = false;
    for (int x = 1; x < 40; ++x)
        for (int y = 0; y < 14; ++y)
            scoreInk = scoreInk || pixel(x, y) != clWhite;
    EXPECT_TRUE(scoreInk);

    const QSize size = window->size();
    window->N2->trigger();
    EXPECT_EQ(window->size(), size) << "a second start keeps the size";
}

TEST_F(MainWindow, StartDuringAGameBeginsAFreshOne) {
    window->N2->trigger();
    window->N10->trigger();
    window->N14->trigger();
    TDispGroupAccess::Score(game()) = 90;
    window->N21->trigger();
    window->N2->trigger();
    EXPECT_EQ(game().Score(), 0);
    EXPECT_EQ(game().GetInterval(), 500u);
    EXPECT_FALSE(game().FShowGrid);
    EXPECT_TRUE(game().GetRunning());
}

TEST_F(MainWindow, SpeedCommandsStepByAHundredDownToOne) {
    window->N2->trigger();
    std::vector<std::uint32_t> faster;
    for (int i = 0; i < 6; ++i) {
        window->N11->trigger();
        faster.push_back(game().GetInterval());
    }
    EXPECT_EQ(faster, (std::vector<std::uint32_t>{400, 300, 200, 100, 1, 1}));
    window->N10->trigger();
    EXPECT_EQ(game().GetInterval(), 101u);
    window->N10->trigger();
    EXPECT_EQ(game().GetInterval(), 201u);
    window->N12->trigger();
    EXPECT_EQ(game().GetInterval(), 500u);
    window->N12->trigger();
    EXPECT_EQ(game().GetInterval(), 500u);
}

// Past what the system timer can wait (2^31 - 1 ms, about 24.8 days) the
// timer waits that long; past the largest interval Slower stays there.
TEST_F(MainWindow, SlowerPastTheTimersLimitKeepsTheGameRunning) {
    window->N2->trigger();
    const std::uint32_t timerLimit = 0x7FFFFFFF;
    game().SetInterval(timerLimit - 50);
    window->N10->trigger();
    EXPECT_EQ(game().GetInterval(), timerLimit + 50);
    EXPECT_TRUE(game().GetRunning());
    EXPECT_GT(game().RemainingTime(), 24 * 24 * 3600 * 1000);
    game().SetInterval(0xFFFFFFFFu - 50);
    for (int i = 0; i < 3; ++i) {
        window->N10->trigger();
        EXPECT_EQ(game().GetInterval(), 0xFFFFFFFFu) << "Slower must not wrap round";
    }
    EXPECT_TRUE(game().GetRunning());
    window->N11->trigger();
    EXPECT_EQ(game().GetInterval(), 0xFFFFFFFFu - 100);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindow, ASpeedChangeWhilePausedKeepsThePause) {
    window->N2->trigger();
    window->N21->trigger();
    window->N11->trigger();
    EXPECT_FALSE(game().GetRunning());
    EXPECT_EQ(game().GetInterval(), 400u);
    press(Qt::Key_Return);
    EXPECT_TRUE(game().GetRunning());
    EXPECT_LE(game().RemainingTime(), 400);
}

TEST_F(MainWindow, EnterAndPauseToggleTheSameStateAlsoAfterGameOver) {
    window->N2->trigger();
    window->N21->trigger();
    EXPECT_FALSE(game().GetRunning());
    press(Qt::Key_Return);
    EXPECT_TRUE(game().GetRunning());
    press(Qt::Key_Enter);
    EXPECT_FALSE(game().GetRunning());
    window->N21->trigger();
    EXPECT_TRUE(game().GetRunning());

    TDispGroupAccess::SetCell(game(), 8, 3, kSolid);
    TDispGroupAccess::SetCell(game(), 7, 3, kSolid);
    TDispGroupAccess::SetCell(game(), 9, 3, kSolid);
    game().NewPiece();
    ASSERT_FALSE(game().GetRunning()) << "game over";
    press(Qt::Key_Return);
    EXPECT_TRUE(game().GetRunning());
    window->N21->trigger();
    EXPECT_FALSE(game().GetRunning());
    window->N13->trigger();
    EXPECT_TRUE(game().GetRunning()) << "restart begins again";
    EXPECT_EQ(game().Piece().FFalling, 1);
}

TEST_F(MainWindow, ArrowsAndSpaceReachThePieceWhilePaused) {
    window->N2->trigger();
    window->N21->trigger();
    const int col = game().Piece().FCol, row = game().Piece().FRow;
    press(Qt::Key_Left);
    EXPECT_EQ(game().Piece().FCol, col - 1);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(game().Piece().FCol, col + 1);
    press(Qt::Key_Down);
    EXPECT_EQ(game().Piece().FRow, row + 1);
    const TShape before = game().Piece().FShape;
    press(Qt::Key_Space);
    press(Qt::Key_Up);
    if (game().Piece().FKind != 1 && game().Piece().FKind != 7) {
        EXPECT_FALSE(game().Piece().FShape == before);
    }
    EXPECT_FALSE(game().GetRunning());
}

TEST_F(MainWindow, TheGridCommandTogglesTheLines) {
    window->N2->trigger();
    window->N14->trigger();
    EXPECT_TRUE(game().FShowGrid);
    EXPECT_EQ(pixel(240, 100), 0xFFF0F0u);
    window->N14->trigger();
    EXPECT_FALSE(game().FShowGrid);
}

TEST_F(MainWindow, ExitDestroysThePlayfieldAndClosesTheWindow) {
    window->N2->trigger();
    window->N7->trigger();
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_FALSE(window->isVisible());
    press(Qt::Key_Left); // nothing is left to reach
    window->N13->trigger();
}

TEST_F(MainWindow, ClosingTheWindowFreesThePlayfield) {
    window->N2->trigger();
    window->close();
    EXPECT_EQ(DispGroup, nullptr);
}

TEST_F(MainWindow, AMissingTileSheetFailsTheStartAndLeavesNoGame) {
    window->N2->trigger();
    ASSERT_NE(DispGroup, nullptr);
    seam::HideResource(kTileSheetResource, true);
    window->N2->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Resource 101 not found");
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_FALSE(window->FStarted);
    for (int key : {Qt::Key_Return, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        press(key);
    for (QAction* command :
         {window->N13, window->N21, window->N10, window->N11, window->N12, window->N14})
        command->trigger();
    EXPECT_EQ(DispGroup, nullptr);
    EXPECT_EQ(messages.size(), 1u);

    seam::HideResource(kTileSheetResource, false);
    window->N2->trigger();
    ASSERT_NE(DispGroup, nullptr);
    EXPECT_TRUE(game().GetRunning());
}

TEST_F(MainWindow, ATimerThatCannotStartFailsTheStartAndTheLoopGoesOn) {
    seam::RefuseTimers(true);
    window->N2->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Not enough timers available");
    EXPECT_EQ(DispGroup, nullptr);
    press(Qt::Key_Return);
    seam::RefuseTimers(false);
    window->N2->trigger();
    EXPECT_NE(DispGroup, nullptr);
    Spin(20);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MainWindow, ReloadingTheTileSheetDrawsTheSceneAgain) {
    window->setbmp(); // no game: nothing
    EXPECT_EQ(DispGroup, nullptr);
    window->N2->trigger();
    game().SetRunning(false);
    window->Image1->Picture().Bitmap().Canvas().FillRect(Rect(0, 0, 256, 336));
    window->setbmp();
    EXPECT_EQ(game().FTileSize, 16);
    EXPECT_EQ(pixel(5, 20), sheetPixel(kWallTile, 5, 4));
    EXPECT_TRUE(game().GetRunning());
}

TEST_F(MainWindow, TheGameRunsOnItsOwnTicks) {
    window->N2->trigger();
    game().SetInterval(20);
    const int row = game().Piece().FRow;
    Spin(90);
    EXPECT_GT(game().Piece().FRow, row);
}

} // namespace

namespace {

// Every key code with every shift state, in every state of the window.
TEST_F(MainWindow, EveryKeyCodeInEveryStateIsSafe) {
    auto storm = [this] {
        for (int code = 0; code <= 0xFFFF; ++code)
            for (TShiftState shift = 0; shift < 8; ++shift) {
                std::uint16_t key = std::uint16_t(code);
                window->FormKeyDown(window, key, shift);
                ASSERT_EQ(key, code) << "the key is passed on unchanged";
            }
    };
    storm(); // before the first Start
    EXPECT_EQ(DispGroup, nullptr);
    window->N2->trigger();
    storm(); // running: Enter toggles eight times, so it runs on
    EXPECT_TRUE(game().GetRunning());
    window->N21->trigger();
    storm(); // paused
    EXPECT_FALSE(game().GetRunning());
    TDispGroupAccess::SetCell(game(), 7, kWellTop, kRemoved);
    game().NewPiece();
    storm(); // over
    EXPECT_EQ(game().Piece().FFalling, 0);
    for (int row = kWellTop - 1; row <= kWellBottom; ++row) {
        EXPECT_EQ(game().Cell(kWellLeft - 1, row), kSolid);
        EXPECT_EQ(game().Cell(kWellRight, row), kSolid);
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace

namespace {

// Keys pressed while a menu of the bar is open go to the menu, not the game:
// the window system routes them to the open popup.
TEST_F(MainWindow, KeysWhileAMenuIsOpenGoToTheMenu) {
    window->N2->trigger();
    window->N21->trigger(); // paused, so only keys could move the piece
    const TDiamonds before = game().Piece();
    window->MainMenu1->setActiveAction(window->N1->menuAction());
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_A, Qt::Key_F1, Qt::Key_Tab})
        QTest::keyClick(window->windowHandle(), key);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(game().Piece().FCol, before.FCol);
    EXPECT_EQ(game().Piece().FRow, before.FRow);
    EXPECT_EQ(game().Piece().FShape, before.FShape);
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    window->MainMenu1->setActiveAction(nullptr);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(window->windowHandle(), Qt::Key_Left);
    EXPECT_EQ(game().Piece().FCol, before.FCol - 1) << "with the menu closed the key moves it";
    EXPECT_TRUE(messages.empty());
}

// Any keys at all with a menu open, which may pick commands from it (Start,
// Exit among them): nothing breaks, whatever they choose.
TEST_F(MainWindow, AStormOfKeysThroughAnOpenMenuIsSafe) {
    window->N2->trigger();
    std::mt19937 random(5);
    const Qt::Key keys[] = {Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                            Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,
                            Qt::Key_Alt,   Qt::Key_F10,    Qt::Key_A};
    int i = 0;
    for (; i < 600 && window->isVisible(); ++i) {
        if (!QApplication::activePopupWidget())
            window->MainMenu1->setActiveAction(
                (random() % 2 ? window->N1 : window->N5)->menuAction());
        QTest::keyClick(window->windowHandle(), keys[random() % std::size(keys)]);
        if (DispGroup) {
            for (int row = kWellTop - 1; row <= kWellBottom; ++row)
                ASSERT_EQ(game().Cell(kWellLeft - 1, row), kSolid) << "after key " << i;
        }
    }
    window->MainMenu1->setActiveAction(nullptr);
    EXPECT_TRUE(messages.empty());
    RecordProperty("keys_before_exit", i);
}

} // namespace
