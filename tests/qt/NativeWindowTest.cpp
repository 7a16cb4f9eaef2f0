// The main window as Qt shows it: the native menu bar, real key events, the
// window's frame and size, and keys while a menu is open.

#include "platform/qt/QtForms.h"
#include "tests/support/Well.h"
#include "tests/support/Window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class NativeWindow : public WindowTest {
protected:
    NativeWindow() : WindowTest(7) {}
    QWidget* native() const { return ::NativeWindow(*window); }
    QMenuBar* bar() const { return NativeMenuBar(*window); }
    QAction* action(TMenuItem* AItem) const { return NativeAction(*window, *AItem); }
    void press(int AQtKey) {
        QKeyEvent event(QEvent::KeyPress, AQtKey, Qt::NoModifier);
        QApplication::sendEvent(native(), &event);
    }
    Game& game() { return MainWindowAccess::GameOf(*window); }
};

TEST_F(NativeWindow, TheMenuBarShowsTheItemsWithoutShortcutsAllEnabled) {
    const QList<QAction*> items = bar()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], action(&window->FindItem("GameMenu")));
    EXPECT_EQ(items[1], action(&window->FindItem("SettingsMenu")));
    EXPECT_EQ(items[2], action(&window->FindItem("About")));
    EXPECT_EQ(items[3], action(&window->FindItem("Exit")));
    const QList<QAction*> game = items[0]->menu()->actions();
    ASSERT_EQ(game.size(), 4);
    EXPECT_EQ(game[0]->text(), "开始");
    EXPECT_TRUE(game[1]->isSeparator());
    for (QAction* item : items[1]->menu()->actions() + game + items) {
        EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
        EXPECT_TRUE(item->isEnabled());
    }
    EXPECT_EQ(items[2]->text(), "关于");
    EXPECT_EQ(native()->windowTitle(), "Kobblet(简洁版)");
    EXPECT_FALSE(native()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(native()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(native()->windowIcon().isNull());
}

// Every separator of the drop-downs is a line alone: no text of its own,
// and, drawn, no ink in its row but the line's rows across it (a caption
// "-" would be a short dash at its left).
TEST_F(NativeWindow, SeparatorsAreALineAndNothingElse) {
    for (QAction* top : bar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        const QImage drawn = menu->grab().toImage();
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator())
                continue;
            EXPECT_TRUE(item->text().isEmpty()) << top->text().toStdString();
            // Inside the menu's frame.
            const QRect row = menu->actionGeometry(item).adjusted(1, 0, -1, 0);
            const QRgb background = drawn.pixel(row.left(), row.top());
            for (int y = row.top(); y <= row.bottom(); ++y) {
                int ink = 0;
                for (int x = row.left(); x <= row.right(); ++x)
                    ink += drawn.pixel(x, y) != background;
                const bool lineRow = ink >= row.width() / 2;
                EXPECT_TRUE(ink == 0 || lineRow)
                    << top->text().toStdString() << ": " << ink << " pixels of ink in row "
                    << y - row.top() << " of the separator, off its line";
            }
        }
        menu->hide();
    }
}

TEST_F(NativeWindow, ChoosingAMenuItemRunsItsCommand) {
    action(&window->FindItem("Start"))->trigger();
    ASSERT_NE(window->CurrentGame(), nullptr);
    action(&window->FindItem("Pause"))->trigger();
    EXPECT_FALSE(game().Running());
}

TEST_F(NativeWindow, TheWindowIsTheStoredAreaUnderTheMenuThenTheSceneExactly) {
    EXPECT_EQ(native()->width(), window->Layout().ClientWidth);
    EXPECT_EQ(native()->height() - bar()->height(), window->Layout().ClientHeight);
    window->FindItem("Start").Click();
    QWidget* image = NativeControl(window->Board());
    EXPECT_EQ(image->size(), QSize(256, 336)) << "the scene at 1:1";
    EXPECT_EQ(native()->width(), 258) << "the scene and the panel's bevel";
}

// The scene on a screen of twice the resolution: every pixel out of the
// texts a 2 x 2 block of the picture's pixel, and the score, a text the
// picture still shows, drawn anew at the screen's resolution, not as blocks.
TEST_F(NativeWindow, AtTwiceTheResolutionTheSceneIsBlocksAndItsTextsSharp) {
    window->FindItem("Start").Click();
    action(&window->FindItem("Pause"))->trigger();
    TImage& board = window->Board();
    const std::vector<TTextRun>& runs = board.Canvas().TextRuns();
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].Text.rfind("得分", 0), 0u);
    const TRect score = runs[0].Box;

    QWidget* widget = NativeControl(board);
    QImage shown(widget->size() * 2, QImage::Format_RGB32);
    shown.setDevicePixelRatio(2);
    widget->render(&shown);
    const TPixels& picture = board.Picture().Bitmap().Pixels();
    const TColor back = runs[0].Background;
    const QRgb background = qRgb(GetRValue(back), GetGValue(back), GetBValue(back));
    int blocksOff = 0, inked = 0, inkedSharp = 0;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            std::vector<QRgb> block;
            for (int d = 0; d < 4; ++d)
                block.push_back(shown.pixel(2 * x + d % 2, 2 * y + d / 2) | 0xff000000);
            const bool oneColour = std::count(block.begin(), block.end(), block[0]) == 4;
            if (!score.Contains(x, y)) {
                blocksOff += !oneColour || block[0] != (picture.Line(y)[x] | 0xff000000);
                continue;
            }
            const int ink =
                int(block.size()) - int(std::count(block.begin(), block.end(), background));
            inked += ink;
            if (!oneColour)
                inkedSharp += ink;
        }
    EXPECT_EQ(blocksOff, 0) << "scene pixels out of the text that are not 2 x 2 blocks";
    EXPECT_GT(inked, 0);
    EXPECT_GE(inkedSharp, inked / 2) << "of the score's inked blocks, these are not one colour";
}

TEST_F(NativeWindow, KeyEventsReachTheGameAsVirtualKeys) {
    window->FindItem("Start").Click();
    press(Qt::Key_Return);
    EXPECT_FALSE(game().Running());
    press(Qt::Key_Enter);
    EXPECT_TRUE(game().Running());
    const int col = game().CurrentPiece().Col;
    press(Qt::Key_Left);
    EXPECT_EQ(game().CurrentPiece().Col, col - 1);
    // Tab is a key of the game's, not a focus move: the window takes it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(native(), &tab));
}

// A held Shift, Ctrl or Alt changes nothing of what a key does.
TEST_F(NativeWindow, AKeyHeldWithAModifierDoesWhatTheKeyDoes) {
    window->FindItem("Start").Click();
    const auto pressWith = [this](int AQtKey, Qt::KeyboardModifiers AHeld) {
        QKeyEvent event(QEvent::KeyPress, AQtKey, AHeld);
        QApplication::sendEvent(native(), &event);
    };
    const int col = game().CurrentPiece().Col;
    pressWith(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(game().CurrentPiece().Col, col - 1) << "Ctrl+Left";
    pressWith(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(game().CurrentPiece().Col, col) << "Alt+Shift+Right";
    const Shape cells = game().CurrentPiece().Cells;
    ASSERT_NE(TurnClockwise(cells), cells) << "a piece that a turn shows";
    pressWith(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(game().CurrentPiece().Cells, TurnClockwise(cells)) << "Shift+Up";
    pressWith(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(game().Running()) << "Ctrl+Enter";
}

// Keys pressed while a menu of the bar is open go to the menu, not the game:
// the window system routes them to the open popup.
TEST_F(NativeWindow, KeysWhileAMenuIsOpenGoToTheMenu) {
    window->FindItem("Start").Click();
    window->FindItem("Pause").Click(); // paused, so only keys could move the piece
    const Piece before = game().CurrentPiece();
    bar()->setActiveAction(action(&window->FindItem("GameMenu")));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_A, Qt::Key_F1, Qt::Key_Tab})
        QTest::keyClick(native()->windowHandle(), key);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(game().CurrentPiece().Col, before.Col);
    EXPECT_EQ(game().CurrentPiece().Row, before.Row);
    EXPECT_EQ(game().CurrentPiece().Cells, before.Cells);
    QTest::keyClick(native()->windowHandle(), Qt::Key_Escape);
    bar()->setActiveAction(nullptr);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(native()->windowHandle(), Qt::Key_Left);
    EXPECT_EQ(game().CurrentPiece().Col, before.Col - 1) << "with the menu closed the key moves it";
    EXPECT_TRUE(messages.empty());
}

// Any keys at all with a menu open, which may pick commands from it (Start,
// Exit among them): nothing breaks, whatever they choose.
TEST_F(NativeWindow, AStormOfKeysThroughAnOpenMenuIsSafe) {
    window->FindItem("Start").Click();
    std::mt19937 random(5);
    const Qt::Key keys[] = {Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                            Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,
                            Qt::Key_Alt,   Qt::Key_F10,    Qt::Key_A};
    int i = 0;
    for (; i < 600 && window->Visible(); ++i) {
        if (!QApplication::activePopupWidget())
            bar()->setActiveAction(action(random() % 2 ? &window->FindItem("GameMenu")
                                                       : &window->FindItem("SettingsMenu")));
        QTest::keyClick(native()->windowHandle(), keys[random() % std::size(keys)]);
        if (window->CurrentGame()) {
            for (int row = kWellTop - 1; row <= kWellBottom; ++row)
                ASSERT_EQ(game().Cell(kWellLeft - 1, row), kSolid) << "after key " << i;
        }
    }
    bar()->setActiveAction(nullptr);
    EXPECT_TRUE(messages.empty());
    RecordProperty("keys_before_exit", i);
}

} // namespace
