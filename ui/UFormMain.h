#pragma once
// The main window: the picture the game draws on, the menu of commands, and
// the keyboard, which it passes to the playfield.

#include "engine/Udiamonds.h"
#include "platform/qt/Image.h"
#include "platform/qt/QtKeys.h"

#include <QMainWindow>
#include <memory>

namespace Ui {
class FormMain;
}
class QFrame;
class QMenu;
class QMenuBar;
class QStatusBar;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* AParent = nullptr);
    ~TFormMain() override;

    // The controls and the one flag, in the order the window declares them.
    QFrame* Panel1;
    TImage* Image1;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N2;
    QAction* N3;
    QMenu* N5;
    QAction* N7;
    QAction* N21;
    QAction* N10;
    QAction* N11;
    QAction* N12;
    QAction* N6;
    QStatusBar* StatusBar1;
    QAction* N14;
    QAction* N13;
    QAction* N9;
    bool FStarted = false; // a game was started, so DispGroup holds a playfield

    void FormCreate(QObject* Sender);
    void FormKeyDown(QObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void N2Click(QObject* Sender);
    void N13Click(QObject* Sender);
    void N21Click(QObject* Sender);
    void N10Click(QObject* Sender);
    void N11Click(QObject* Sender);
    void N12Click(QObject* Sender);
    void N14Click(QObject* Sender);
    void N9Click(QObject* Sender);
    void N7Click(QObject* Sender);
    void N4Click(QObject* Sender);
    void gamestart();
    void init();
    void progexit();
    void setbmp();

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void bindControls();
    void connectMenu();
    // The running game, or null before the first Start and after a failed one.
    TDispGroup* Game() const;
    // Sizes the window so that the image shows AWidth x AHeight pixels.
    void fitImage(int AWidth, int AHeight);

    std::unique_ptr<Ui::FormMain> ui;
};

extern TFormMain* FormMain;
// The one playfield, owned by the main window.
extern std::unique_ptr<TDispGroup> DispGroup;
