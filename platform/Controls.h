#pragma once
// Forms and their controls, as the desktop toolkit the game was designed on
// had them: a form described by a layout (places, sizes, alignments, texts,
// fonts), built into controls here, and shown by the system through a
// backend's peer (FormPeer.h). Alignment, labels sized to their text and
// what a link label may open are decided here, once for every system.

#include "platform/ErrorHandler.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Scaling.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class TAlign { alNone, alBottom, alClient };
enum class TAlignment { taLeftJustify, taRightJustify };
enum class TBevelCut { bvNone, bvLowered };
enum class TPosition { poDesigned, poScreenCenter, poDesktopCenter };
enum class TControlKind { Panel, Image, StatusBar, Label, URLLabel, Button, Memo };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2 };

// One control as a layout stores it. Places are in pixels at the design
// resolution of 96 per inch, relative to the parent's client area.
struct TControlLayout {
    TControlKind Kind = TControlKind::Label;
    std::string Name;
    std::string Parent; // empty: the form itself
    int Left = 0, Top = 0, Width = 0, Height = 0;
    TAlign Align = TAlign::alNone;
    std::string Caption;
    bool ParentFont = true;
    TFont Font; // when not ParentFont
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool AutoSize = false; // labels: sized to their text, keeping the anchored edge
    bool Visible = true;
    TBevelCut BevelOuter = TBevelCut::bvNone; // panels
    int BevelWidth = 1;
    std::string URL; // link labels
    TColor UnvisitedColor = clBlack, VisitedColor = clBlack;
    std::vector<std::string> Lines; // memos
    bool ReadOnly = false;
    bool Ctl3D = true;
    int TabOrder = -1;             // takes the focus in this order; -1 never
    bool Default = false;          // a button pressed by Enter
    bool ShowsProgramIcon = false; // an image showing the program's icon
};

struct TMenuLayout {
    std::string Name;
    std::string Caption; // "-" for a separator
    std::vector<TMenuLayout> Items;
};

struct TFormLayout {
    std::string Name;
    std::string Caption;
    int Left = 0, Top = 0; // stored; the position rule decides
    int ClientWidth = 0, ClientHeight = 0;
    TPosition Position = TPosition::poDesigned;
    unsigned BorderIcons = biSystemMenu;
    TColor Color = clBtnFace;
    TFont Font;
    std::vector<TMenuLayout> Menu;
    std::vector<TControlLayout> Controls;
    // What the frame, title bar, menu bar, status bar and bevels take around
    // the main picture on the system the layout was drawn for: the window
    // is that much larger than the picture.
    int FrameWidth = 0, FrameHeight = 0;
};

class TForm;

class TControl : public TObject {
public:
    TControl(TForm& AOwner, const TControlLayout& ALayout, TControl* AParent);

    const TControlLayout& Layout() const { return FLayout; }
    const std::string& Name() const { return FLayout.Name; }
    TControlKind Kind() const { return FLayout.Kind; }
    // Labels, link labels and buttons show their caption; an image that
    // shows the program's icon shows no text.
    bool ShowsCaption() const;
    TControl* Parent() const { return FParent; }
    TForm& Owner() const { return FOwner; }

    // Where the control is now, in its parent's client area, after
    // alignment and sizing to its text.
    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width(); }
    int Height() const { return FBounds.Height(); }
    const TRect& BoundsRect() const { return FBounds; }
    // The same in the form's client area.
    TRect FormRect() const;
    // The area inside the control's bevel that aligned children share.
    TRect ClientRect() const;

    bool Visible() const { return FLayout.Visible; }
    const TFont& Font() const;
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& ACaption);

protected:
    friend class TForm;
    void SetBounds(const TRect& ARect);
    void Changed();

    TForm& FOwner;
    TControlLayout FLayout;
    TControl* FParent;
    TRect FBounds;
    std::string FCaption;
};

// The name of a kind of control as the error messages say it ("TImage").
const char* KindName(TControlKind AKind);

class TPanel : public TControl {
public:
    static constexpr TControlKind kKind = TControlKind::Panel;
    using TControl::TControl;
};

class TStatusBar : public TControl {
public:
    static constexpr TControlKind kKind = TControlKind::StatusBar;
    using TControl::TControl;
};

class TMemo : public TControl {
public:
    static constexpr TControlKind kKind = TControlKind::Memo;
    using TControl::TControl;
    const std::vector<std::string>& Lines() const { return FLayout.Lines; }
    // A memo of Chinese with no Latin letter (the key help) is drawn in the
    // face the system draws Chinese in, its arrows and spaces too: the
    // layouts' Latin faces have thin, half-width arrows.
    bool InChineseFace() const;
};

// Shows a picture at 1:1 and takes no keyboard focus. What its canvas
// reports as changed reaches the screen once the handler that painted
// returns (HandleEvent).
class TImage : public TControl {
public:
    static constexpr TControlKind kKind = TControlKind::Image;
    TImage(TForm& AOwner, const TControlLayout& ALayout, TControl* AParent);
    ~TImage() override;

    bool HasPicture() const { return FHasPicture; }
    TPicture& Picture() { return FPicture; }
    // The picture's canvas. An image without a picture first gets a bitmap of
    // its own current size.
    TCanvas& Canvas();

    // What the system is to repaint since it last asked: the changed
    // rectangles, or the whole picture (the result is true) after it was
    // replaced or resized.
    bool TakeChangesToShow(std::vector<TRect>& AInto);

private:
    // Puts the image on the list of those to show, once per batch.
    void PictureChanged();

    TPicture FPicture;
    bool FHasPicture = false;
    bool FShowPending = false;
    int FShownWidth = -1, FShownHeight = -1;
};

class TLabel : public TControl {
public:
    static constexpr TControlKind kKind = TControlKind::Label;
    using TControl::TControl;
};

// A link label: a hand over it, a click opens its URL (its caption when the
// URL is blank), and once the system opened it, it shows its visited colour.
class TLinkLabel : public TLabel {
public:
    static constexpr TControlKind kKind = TControlKind::URLLabel;
    using TLabel::TLabel;

    const std::string& URL() const { return FLayout.URL; }
    void SetURL(const std::string& AURL) { FLayout.URL = AURL; }
    bool Visited() const { return FVisited; }
    TColor ShownColor() const { return FVisited ? FLayout.VisitedColor : FLayout.UnvisitedColor; }
    // Asks the system to open the target; true when it did. Only web pages
    // and mail are opened, never a file or a program.
    bool Open();

private:
    bool FVisited = false;
};

namespace seam {
// Tests see which links would open, and say whether the system opened them;
// empty restores the system.
void OpenLinksWith(std::function<bool(const std::string&)> AOpen);
} // namespace seam

class TButton : public TControl {
public:
    static constexpr TControlKind kKind = TControlKind::Button;
    using TControl::TControl;
    TNotifyEvent OnClick;
    void Click();
};

class TMenuItem : public TObject {
public:
    TMenuItem(const TMenuLayout& ALayout, TMenuItem* AParent);

    const std::string& Name() const { return FName; }
    const std::string& Caption() const { return FCaption; }
    bool IsLine() const { return FCaption == "-"; }
    TMenuItem* Parent() const { return FParent; }
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return FItems; }

    TNotifyEvent OnClick;
    // What choosing the item does: its handler, with any error it raises
    // handed to the application's error handler.
    void Click();

private:
    std::string FName, FCaption;
    TMenuItem* FParent;
    std::vector<std::unique_ptr<TMenuItem>> FItems;
};

class TFormPeer;

// A window built from its layout. Events reach the form from the system
// through its peer; commands reach the system through the peer.
class TForm : public TObject {
public:
    explicit TForm(const TFormLayout& ALayout, TForm* AOwner = nullptr);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    const TFormLayout& Layout() const { return FLayout; }
    const std::string& Caption() const { return FLayout.Caption; }
    TForm* Owner() const { return FOwner; }

    // The controls in the order the layout stores them.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return FControls; }
    // The control of that name, or null.
    TControl* FindControl(const std::string& AName) const;
    // The control of that name and type; a name the layout lacks, or gives
    // to a control of another type, is an error that names all three.
    template <class T> T& Control(const std::string& AName) const {
        TControl* found = FindControl(AName);
        if (auto* control = dynamic_cast<T*>(found))
            return *control;
        WrongControl(AName, T::kKind, found);
    }
    // The items of the menu bar, each with its own items.
    const std::vector<std::unique_ptr<TMenuItem>>& Menu() const { return FMenu; }
    // The item of that name, at any depth; a name the menu lacks is an
    // error that names it.
    TMenuItem& FindItem(const std::string& AName) const;

    // How to use the window, in a line: shown where the system has room for
    // it beside the window (the page, under its window), and nowhere else.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& AHint);

    void Show();
    // Shows the form modal: the owner takes no input until it closes, while
    // timers go on. AWhenClosed runs once it has closed, and may destroy it.
    // The call may return before that or after: no caller waits on it.
    void ShowModal(std::function<void()> AWhenClosed = {});
    void Close();
    bool Visible() const;

    // The client area: the form's inside below the menu bar.
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    void SetClientSize(int AWidth, int AHeight);
    // Whether the system lets the program set the whole window's size,
    // frame, title bar and menu bar included (where a window manager draws
    // the frame, it does not).
    bool CanSetOuterSize() const;
    void SetOuterSize(int AWidth, int AHeight);
    // The window on the screen, frame included as far as the system knows.
    TRect BoundsRect() const;

    // How much the system's own chrome (frame, caption, menu bar) grows
    // against one of the form's pixels: 1 where the picture scale is the
    // system's, 0.75 at 150 % with the form at 2.
    double ChromeScale() const;
    // The form's pixels that APixels of a picture take at that scale,
    // rounded up.
    int FormPixelsOfPicture(int APixels) const;
    // The picture pixels that fit in AFormPixels of the form.
    int PicturePixelsOfForm(int AFormPixels) const;
    // Chooses the picture scale again: the form moved to another screen, or
    // the system's scale changed.
    void ScreenChanged();
    // Moves the window as little as keeps it on the screen (platform/Scaling.h).
    void KeepOnScreen();

    // Events, bound by the form's class. A key goes on to the system
    // whatever the handler does with it, so the handler gets it by value,
    // and without the modifiers held with it (platform/Keys.h).
    std::function<void(Key AKey)> OnKeyDown;
    TNotifyEvent OnClose;

    // What the peer reports.
    void KeyDown(Key AKey);
    void Closed();
    void ClientResized(int AWidth, int AHeight);

    TFormPeer& Peer() const { return *FPeer; }
    // The control that takes the focus when the form opens, or null.
    TControl* FirstTabStop() const;
    // A form with a key handler takes the keys itself: its window keeps the
    // focus, also when it becomes active again, and Tab is a key like any
    // other.
    bool TakesKeys() const { return bool(OnKeyDown); }
    // The first form shown that has no owner; the message loop ends when it
    // closes.
    bool IsMainForm() const;

private:
    [[noreturn]] void WrongControl(const std::string& AName, TControlKind AWanted,
                                   const TControl* AFound) const;
    friend class TControl;
    // Where the position rule puts the window when it is first shown:
    // centred on the screen's work area, or at its stored place.
    void PlaceWhenFirstShown();
    // What grows by the picture scale: the largest picture's place, or the
    // whole client area of a form without one.
    TSize ScaledContent() const;
    void Realign();
    void AlignChildrenOf(const TControl* AParent, TRect AArea);
    void FitToText(TControl& AControl);

    TFormLayout FLayout;
    TForm* FOwner;
    std::vector<std::unique_ptr<TControl>> FControls;
    std::vector<std::unique_ptr<TMenuItem>> FMenu;
    int FClientWidth = 0, FClientHeight = 0;
    bool FShown = false;
    // The device pixels each pixel of the form's pictures takes: the scale
    // rule's answer for the screen (platform/Scaling.h). None chosen yet:
    // the first choice reaches the peer.
    int FPictureScale = 0;
    std::string FHint;
    std::unique_ptr<TFormPeer> FPeer;
};

// Runs the handler of an event the system reports: an error it raises goes
// to the application's error handler, and once the outermost handler
// returns, what the handlers painted reaches the screen (each image's form
// peer is asked to show it). Keys, closes, menu items and buttons go
// through this; a link label's click opens its target directly, since it
// runs no handler of the game's.
template <typename F> void HandleEvent(F&& AHandler);

// Shows at once what was painted since it was last shown.
void ShowWhatWasPainted();

namespace detail {
// How many handlers are running, within the innermost message loop.
extern int gHandlerDepth;
struct THandlerScope {
    THandlerScope() { ++gHandlerDepth; }
    ~THandlerScope() {
        if (--gHandlerDepth == 0)
            ShowWhatWasPainted();
    }
    THandlerScope(const THandlerScope&) = delete;
    THandlerScope& operator=(const THandlerScope&) = delete;
};
} // namespace detail

template <typename F> void HandleEvent(F&& AHandler) {
    detail::THandlerScope scope;
    Guarded(AHandler);
}
