#pragma once
// The main window: the picture the game draws on, the menu of commands, and
// the keyboard, which it passes to the playfield.

#include "engine/Udiamonds.h"
#include "platform/Controls.h"

#include <memory>

class TFormMain : public TForm {
public:
    TFormMain();
    ~TFormMain() override;

    // The controls and the one flag, in the order the window declares them.
    TPanel* Panel1;
    TImage* Image1;
    const std::vector<std::unique_ptr<TMenuItem>>& MainMenu1;
    TMenuItem* N1;
    TMenuItem* N2;
    TMenuItem* N3;
    TMenuItem* N5;
    TMenuItem* N7;
    TMenuItem* N21;
    TMenuItem* N10;
    TMenuItem* N11;
    TMenuItem* N12;
    TMenuItem* N6;
    TStatusBar* StatusBar1;
    TMenuItem* N14;
    TMenuItem* N13;
    TMenuItem* N9;
    bool FStarted = false; // a game was started, so DispGroup holds a playfield

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void FormClose(TObject* Sender);
    void N2Click(TObject* Sender);
    void N13Click(TObject* Sender);
    void N21Click(TObject* Sender);
    void N10Click(TObject* Sender);
    void N11Click(TObject* Sender);
    void N12Click(TObject* Sender);
    void N14Click(TObject* Sender);
    void N9Click(TObject* Sender);
    void N7Click(TObject* Sender);
    void N4Click(TObject* Sender);
    void gamestart();
    void init();
    void progexit();
    void setbmp();

private:
    void bindControls();
    void bindEvents();
    // The running game, or null before the first Start and after a failed one.
    TDispGroup* Game() const;
    // Gives the window the outer size where the system lets a program set
    // it, and so that the image shows the whole scene.
    void fitImage(int AOuterWidth, int AOuterHeight, int ASceneWidth, int ASceneHeight);
};

extern TFormMain* FormMain;
// The one playfield, owned by the main window.
extern std::unique_ptr<TDispGroup> DispGroup;
