#pragma once
// What a backend does for a form: the native window, its menu bar and its
// controls, built from the portable form and kept in step with it. Each
// backend implements NewFormPeer; the form calls nothing else of it.

#include "platform/Backend.h"
#include "platform/Controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// How a backend makes a form's menu bar, one primitive per kind of item:
// BuildMenu walks the form's menu once, in order, and calls them.
class TMenuBuilder {
public:
    virtual ~TMenuBuilder() = default;
    // A title of the bar that acts when chosen: it has no drop-down.
    virtual void AddBarItem(TMenuItem& AItem) = 0;
    // A title of the bar with a drop-down, whose items and separators come
    // next, up to EndDropDown.
    virtual void BeginDropDown(TMenuItem& ATitle) = 0;
    virtual void AddItem(TMenuItem& AItem) = 0;
    // A line between items, and nothing else: its caption is no text.
    virtual void AddSeparator(TMenuItem& ALine) = 0;
    virtual void EndDropDown(TMenuItem& ATitle) = 0;
};

// Makes AForm's menu bar through ABuilder.
void BuildMenu(const TForm& AForm, TMenuBuilder& ABuilder);

class TFormPeer {
public:
    virtual ~TFormPeer() = default;

    // Shows the window and gives the focus to AFocus, or to the window
    // itself when AFocus is null.
    virtual void Show(TControl* AFocus) = 0;
    // The same, modal: the owner takes no input until the form closes,
    // while timers go on. Once it has closed, and the system is done with
    // it, calls AWhenClosed, which may destroy the form; never when the form
    // is destroyed first. A system with a modal loop of its own returns
    // after that, any other at once.
    virtual void ShowModal(TControl* AFocus, std::function<void()> AWhenClosed) = 0;
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
    // Moves the whole window's top left to (ALeft, ATop), in the system's
    // pixels, as BoundsRect and WorkArea count them.
    virtual void MoveTo(int ALeft, int ATop) = 0;
    // The screen's area for windows: the desktop less its panels.
    virtual TRect WorkArea() const = 0;
    // How the screen the window is on is scaled: the device pixels the
    // system draws its own chrome with to each of its pixels (1.5 at 150 %),
    // and to each pixel that WorkArea and BoundsRect count.
    virtual double SystemScale() const = 0;
    virtual double DevicePixelsPerSystemPixel() const = 0;
    // Shows the form's pictures at AScale device pixels to each of their
    // pixels, the scale the core chose for the screen.
    virtual void SetPictureScale(int AScale) = 0;
    // What a picture's pixel then takes of the form's places and sizes: 1
    // where the system grows the whole form by the picture scale, less
    // where it grows the form by its own scale (AScale / SystemScale).
    virtual double FormPixelsPerPicturePixel() const = 0;

    // The client area: the window's inside below its menu bar.
    virtual void SetClientSize(int AWidth, int AHeight) = 0;
    virtual bool CanSetOuterSize() const = 0;
    // Sets the whole window's size; reports the client area that results
    // through the form's ClientResized before it returns.
    virtual void SetOuterSize(int AWidth, int AHeight) = 0;
    virtual TRect BoundsRect() const = 0;

    // A control's place, caption (where ShowsCaption says so) or colour
    // changed.
    virtual void ControlChanged(TControl& AControl) = 0;
    // Shows what changed of an image's picture: the rectangles AChanged, or
    // all of it when AWhole (a new or resized picture). The core calls it
    // once the handler that painted has returned.
    virtual void ShowPicture(TImage& AImage, const std::vector<TRect>& AChanged, bool AWhole) = 0;
    // The form's hint changed. A system with no place beside its windows
    // for a line of help shows none.
    virtual void HintChanged() {}
};
