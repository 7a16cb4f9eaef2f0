/*
 * Builds a form's controls and menu from its layout, keeps their places and texts up to date, and
 * passes events and commands between the form and its native window. The constructor makes the
 * controls, sizes labels, aligns children and only then creates the peer, which most later calls
 * go through. Painting is deferred: a changed image joins a shared list, and the list is shown
 * when the outermost event handler returns or a form is shown. Link labels open their targets
 * here, and lookups of controls and menu items by name fail with errors that name what was asked
 * for.
 */
#include "platform/Controls.h"

#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/FormPeer.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

// --- TControl --------------------------------------------------------------

TControl::TControl(TForm& AOwner, const TControlLayout& ALayout, TControl* AParent)
    : FOwner(AOwner), FLayout(ALayout), FParent(AParent),
      FBounds(Rect(ALayout.Left, ALayout.Top, ALayout.Left + ALayout.Width,
                   ALayout.Top + ALayout.Height)),
      FCaption(ALayout.Caption) {}

// Climbs the parents until one has a font of its own and ends at the form's layout font. The
// result refers into the layout that holds the font, so it lives no longer than that control or
// form.
const TFont& TControl::Font() const {
    if (!FLayout.ParentFont)
        return FLayout.Font;
    return FParent ? FParent->Font() : FOwner.Layout().Font;
}

// Adds up the parents' corners: a control at Left 5, in a panel at 10, in a panel at 20, gives 35.
// Bevels are not added, since places count from the parent's outer corner and aligned children
// already start inside the bevel.
TRect TControl::FormRect() const {
    TRect r = FBounds;
    for (const TControl* p = FParent; p; p = p->FParent) {
        r.Left += p->FBounds.Left;
        r.Right += p->FBounds.Left;
        r.Top += p->FBounds.Top;
        r.Bottom += p->FBounds.Top;
    }
    return r;
}

TRect TControl::ClientRect() const {
    // The max keeps a control smaller than its two bevels from giving an inverted rectangle: width
    // 3 with a bevel of 2 gives 2 to 2, which is empty, instead of 2 to 1.
    const int bevel = FLayout.BevelOuter == TBevelCut::bvNone ? 0 : FLayout.BevelWidth;
    return Rect(bevel, bevel, std::max(bevel, Width() - bevel), std::max(bevel, Height() - bevel));
}

void TControl::SetCaption(const std::string& ACaption) {
    FCaption = ACaption;
    // Sized before the peer is told, so that the peer finds the new text and its new bounds
    // together.
    FOwner.FitToText(*this);
    Changed();
}

void TControl::SetBounds(const TRect& ARect) {
    FBounds = ARect;
}

// The form has no peer while its constructor builds the controls, so there may be nobody to tell.
void TControl::Changed() {
    if (FOwner.FPeer)
        FOwner.FPeer->ControlChanged(*this);
}

// --- TMemo ----------------------------------------------------------------

bool TMemo::InChineseFace() const {
    // A single Latin letter settles the answer as false, and a memo without any CJK character is
    // false too. Setting bit 0x20 folds capitals into small letters; UTF-8 bytes from 0x80 up stay
    // above 'z' and cannot pass for letters. U+2E80 is E2 BA 80 and counts, while the arrow U+2192
    // is E2 86 92 and does not.
    bool chinese = false;
    for (const std::string& line : Lines())
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z')
                return false;
            // The lead byte of a code point from U+2E80 on, where the CJK
            // scripts and their punctuation begin.
            if (byte >= 0xE3 || (byte == 0xE2 && i + 1 < line.size() &&
                                 static_cast<unsigned char>(line[i + 1]) >= 0xBA))
                chinese = true;
        }
    return chinese;
}

// --- TImage ----------------------------------------------------------------

TImage::TImage(TForm& AOwner, const TControlLayout& ALayout, TControl* AParent)
    : TControl(AOwner, ALayout, AParent) {
    // A change reported by the picture itself also marks the image as having one, so that Canvas()
    // no longer replaces the bitmap with a blank one of the control's size. Both handlers hold
    // this, so the image must stay at its address.
    FPicture.OnChange = [this] {
        FHasPicture = true;
        PictureChanged();
    };
    FPicture.Bitmap().Canvas().OnChange = [this] { PictureChanged(); };
}

namespace {
// The images painted since they were last shown, in the order they first
// changed.
std::vector<TImage*> gPainted;
} // namespace

// Raised and lowered by THandlerScope; the drop to zero is what shows the painted images.
int detail::gHandlerDepth = 0;

// The list holds plain pointers, so an image must leave it before it dies.
TImage::~TImage() {
    std::erase(gPainted, this);
}

void TImage::PictureChanged() {
    // The flag keeps an image from being listed twice, however often it is painted;
    // TakeChangesToShow clears it.
    if (FShowPending)
        return;
    FShowPending = true;
    gPainted.push_back(this);
}

void ShowWhatWasPainted() {
    // The list is emptied before the walk, so an image painted while others are shown joins the
    // next batch and does not disturb this loop.
    std::vector<TImage*> painted;
    painted.swap(gPainted);
    std::vector<TRect> changes;
    for (TImage* image : painted) {
        const bool whole = image->TakeChangesToShow(changes);
        // Guarded one by one, so that an error in showing one image does not keep the rest from
        // the screen.
        Guarded([&] { image->Owner().Peer().ShowPicture(*image, changes, whole); });
    }
}

bool TImage::TakeChangesToShow(std::vector<TRect>& AInto) {
    FShowPending = false;
    TBitmap& bitmap = FPicture.Bitmap();
    bitmap.Canvas().TakeChanges(AInto);
    // Only a change of size counts as the whole picture. The shown size starts at -1 by -1, so the
    // first call returns true.
    if (bitmap.Width() == FShownWidth && bitmap.Height() == FShownHeight)
        return false;
    FShownWidth = bitmap.Width();
    FShownHeight = bitmap.Height();
    return true;
}

TCanvas& TImage::Canvas() {
    // The size is taken once, when the first bitmap is made; a control resized later keeps the
    // bitmap it has.
    if (!FHasPicture)
        FPicture.Bitmap().SetSize(Width(), Height());
    FHasPicture = true;
    return FPicture.Bitmap().Canvas();
}

// --- TLinkLabel ------------------------------------------------------------

namespace {
// A static inside a function is built at its first use, so the opener can be set or read at any
// time, even during static initialisation.
std::function<bool(const std::string&)>& LinkOpener() {
    static std::function<bool(const std::string&)> open;
    return open;
}
} // namespace

void seam::OpenLinksWith(std::function<bool(const std::string&)> AOpen) {
    LinkOpener() = std::move(AOpen);
}

bool TLinkLabel::Open() {
    const std::string& target = URL().empty() ? Caption() : URL();
    // The prefixes are compared exactly: a bare host name or a scheme in capitals is refused
    // before the system is asked.
    const bool web = target.starts_with("https://") || target.starts_with("http://");
    const bool mail = target.starts_with("mailto:");
    if (!web && !mail)
        return false;
    if (!(LinkOpener() ? LinkOpener()(target) : OpenURL(target)))
        return false;
    // Reached only after a successful opening, so a failed click leaves the unvisited colour.
    FVisited = true;
    Changed();
    return true;
}

// --- TButton, TMenuItem ----------------------------------------------------

namespace {
// Runs a click's handler, with any error it raises handed to the
// application's error handler.
void Fire(const TNotifyEvent& AHandler) {
    HandleEvent([&] {
        if (AHandler)
            AHandler();
    });
}
} // namespace

void TButton::Click() {
    Fire(OnClick);
}

TMenuItem::TMenuItem(const TMenuLayout& ALayout, TMenuItem* AParent)
    : FName(ALayout.Name), FCaption(ALayout.Caption), FParent(AParent) {
    // Builds the submenus recursively. The children's parent pointers stay valid as lists grow,
    // because the items live on the heap and only their owners move.
    for (const TMenuLayout& item : ALayout.Items)
        FItems.push_back(std::make_unique<TMenuItem>(item, this));
}

void TMenuItem::Click() {
    Fire(OnClick);
}

// --- TForm -----------------------------------------------------------------

namespace {

std::unique_ptr<TControl> NewControl(TForm& AForm, const TControlLayout& ALayout,
                                     TControl* AParent) {
    switch (ALayout.Kind) {
    case TControlKind::Panel:
        return std::make_unique<TPanel>(AForm, ALayout, AParent);
    case TControlKind::Image:
        return std::make_unique<TImage>(AForm, ALayout, AParent);
    case TControlKind::StatusBar:
        return std::make_unique<TStatusBar>(AForm, ALayout, AParent);
    case TControlKind::Label:
        return std::make_unique<TLabel>(AForm, ALayout, AParent);
    case TControlKind::URLLabel:
        return std::make_unique<TLinkLabel>(AForm, ALayout, AParent);
    case TControlKind::Button:
        return std::make_unique<TButton>(AForm, ALayout, AParent);
    case TControlKind::Memo:
        return std::make_unique<TMemo>(AForm, ALayout, AParent);
    }
    // Reached when the kind holds a value outside the enumeration.
    throw std::invalid_argument("a control of no known kind: " + ALayout.Name);
}

// Searches depth first, an item before its own children, so of two items with the same name the
// first in menu order wins.
TMenuItem* FindIn(const std::vector<std::unique_ptr<TMenuItem>>& AItems, const std::string& AName) {
    for (const auto& item : AItems) {
        if (item->Name() == AName)
            return item.get();
        if (TMenuItem* found = FindIn(item->Items(), AName))
            return found;
    }
    return nullptr;
}

} // namespace

TForm::TForm(const TFormLayout& ALayout, TForm* AOwner)
    : FLayout(ALayout), FOwner(AOwner), FClientWidth(ALayout.ClientWidth),
      FClientHeight(ALayout.ClientHeight) {
    for (const TControlLayout& control : ALayout.Controls) {
        // Finds only controls already built, so the layout must list a parent before its children.
        TControl* parent = control.Parent.empty() ? nullptr : FindControl(control.Parent);
        if (!control.Parent.empty() && !parent)
            throw std::invalid_argument(control.Name + " comes before its parent " +
                                        control.Parent);
        FControls.push_back(NewControl(*this, control, parent));
    }
    for (const TMenuLayout& item : ALayout.Menu)
        FMenu.push_back(std::make_unique<TMenuItem>(item, nullptr));
    // Labels are fitted before aligning, because a label aligned to the bottom takes its fitted
    // height off the area the others share.
    for (const auto& control : FControls)
        FitToText(*control);
    Realign();
    FPeer = NewFormPeer(*this);
    // Needs the peer, which knows the screen and its scale.
    ScreenChanged();
}

namespace {
// The form whose closing ends the message loop.
TForm* gMainForm = nullptr;
} // namespace

TForm::~TForm() {
    // Leaves no dangling pointer, and lets the next form shown without an owner become the main
    // one.
    if (gMainForm == this)
        gMainForm = nullptr;
    // Nothing of a form that is going is shown any more.
    std::erase_if(gPainted, [this](const TImage* AImage) { return &AImage->Owner() == this; });
    // The system's window goes first: it may still report to the controls.
    FPeer.reset();
}

bool TForm::IsMainForm() const {
    return gMainForm == this;
}

TControl* TForm::FindControl(const std::string& AName) const {
    for (const auto& control : FControls)
        if (control->Name() == AName)
            return control.get();
    return nullptr;
}

// Walks two levels: a title without items becomes an entry of the bar itself, and one with items a
// drop-down. Items nested below a drop-down's own items are not handed to the builder.
void BuildMenu(const TForm& AForm, TMenuBuilder& ABuilder) {
    for (const auto& title : AForm.Menu()) {
        if (title->Items().empty()) {
            ABuilder.AddBarItem(*title);
            continue;
        }
        ABuilder.BeginDropDown(*title);
        for (const auto& item : title->Items()) {
            if (item->IsLine())
                ABuilder.AddSeparator(*item);
            else
                ABuilder.AddItem(*item);
        }
        ABuilder.EndDropDown(*title);
    }
}

TMenuItem& TForm::FindItem(const std::string& AName) const {
    if (TMenuItem* item = FindIn(FMenu, AName))
        return *item;
    throw std::logic_error("the form " + FLayout.Name + " has no menu item " + AName);
}

// Control() comes here both for a missing name, with AFound null, and for a control of another
// type. Its cast accepts derived types, so a link label asked for as a TLabel is not an error.
void TForm::WrongControl(const std::string& AName, TControlKind AWanted,
                         const TControl* AFound) const {
    const std::string wanted = KindName(AWanted);
    if (!AFound)
        throw std::logic_error("the form " + FLayout.Name + " has no control " + AName + " (a " +
                               wanted + " was asked for)");
    throw std::logic_error("the form " + FLayout.Name + "'s control " + AName + " is a " +
                           KindName(AFound->Kind()) + ", not a " + wanted);
}

const char* KindName(TControlKind AKind) {
    switch (AKind) {
    case TControlKind::Panel:
        return "TPanel";
    case TControlKind::Image:
        return "TImage";
    case TControlKind::StatusBar:
        return "TStatusBar";
    case TControlKind::Label:
        return "TLabel";
    case TControlKind::URLLabel:
        return "TLinkLabel";
    case TControlKind::Button:
        return "TButton";
    case TControlKind::Memo:
        return "TMemo";
    }
    return "control";
}

bool TControl::ShowsCaption() const {
    switch (Kind()) {
    case TControlKind::Label:
    case TControlKind::URLLabel:
    case TControlKind::Button:
        return true;
    default:
        return false;
    }
}

TControl* TForm::FirstTabStop() const {
    TControl* first = nullptr;
    // Negative orders are skipped, and the strict comparison gives ties to the earlier control:
    // orders 2, 0, 0 choose the second.
    for (const auto& control : FControls)
        if (control->Layout().TabOrder >= 0 && control->Visible() &&
            (!first || control->Layout().TabOrder < first->Layout().TabOrder))
            first = control.get();
    return first;
}

void TForm::Show() {
    if (!gMainForm && !FOwner)
        gMainForm = this;
    // Placed before it is shown, so the window does not appear in one spot and then jump.
    PlaceWhenFirstShown();
    FPeer->Show(FirstTabStop());
    ShowWhatWasPainted();
}

// A system's modal loop is a message loop of its own: the handlers it runs
// show what they paint as they return, though the one that opened the box
// is still running.
void TForm::ShowModal(std::function<void()> AWhenClosed) {
    PlaceWhenFirstShown();
    // With the depth left at 1, a handler inside the modal loop would go from 1 to 2 and back,
    // never reaching zero, and its painting would stay unseen. From 0 it goes to 1 and back to 0.
    const int outerHandlers = std::exchange(detail::gHandlerDepth, 0);
    ShowWhatWasPainted();
    FPeer->ShowModal(FirstTabStop(), std::move(AWhenClosed));
    // The handler that opened the box still has its own scope to leave; without its count
    // restored, the depth would fall to -1 and skip the showing.
    detail::gHandlerDepth = outerHandlers;
}

void TForm::PlaceWhenFirstShown() {
    // Later showings leave the window where it was last.
    if (FShown)
        return;
    FShown = true;
    if (FLayout.Position == TPosition::poDesigned) {
        FPeer->MoveTo(FLayout.Left, FLayout.Top);
        return;
    }
    const TRect window = FPeer->BoundsRect();
    const TRect placed = PlacedInside({window.Width(), window.Height()}, FPeer->WorkArea());
    FPeer->MoveTo(placed.Left, placed.Top);
}

void TForm::KeepOnScreen() {
    if (!FShown)
        return;
    const TRect window = FPeer->BoundsRect();
    const TRect held = HeldInside(window, FPeer->WorkArea());
    if (held != window)
        FPeer->MoveTo(held.Left, held.Top);
}

TSize TForm::ScaledContent() const {
    // Compares by area, hidden images included, and the first of equals wins. An image of no area
    // does not count, so a form with nothing larger falls back to its client area.
    TSize largest;
    for (const auto& control : FControls)
        if (control->Kind() == TControlKind::Image &&
            control->Width() * control->Height() > largest.Width * largest.Height)
            largest = {control->Width(), control->Height()};
    if (largest.Width > 0)
        return largest;
    return {FClientWidth, FClientHeight};
}

void TForm::ScreenChanged() {
    const TRect work = FPeer->WorkArea();
    const double perPixel = FPeer->DevicePixelsPerSystemPixel();
    // What frames the picture, as the layout counts it (a dialog counts
    // nothing: its whole client area grows with the picture scale).
    const TSize rest{FLayout.FrameWidth, FLayout.FrameHeight};
    // The work area is turned into device pixels first: 1920 at 1.5 device pixels each is 2880.
    // The cast drops fractions, so the room is not overstated.
    const int scale =
        DesktopSceneScale(FPeer->SystemScale(), ScaledContent(), rest,
                          {int(work.Width() * perPixel), int(work.Height() * perPixel)});
    if (scale == FPictureScale)
        return;
    FPictureScale = scale;
    FPeer->SetPictureScale(scale);
}

double TForm::ChromeScale() const {
    const double system = FPeer->SystemScale();
    // The device pixels one form pixel takes: a picture scale of 4 with 2 form pixels to a picture
    // pixel gives 2, and a system scale of 1 then returns 0.5. Before a scale is chosen this is 0,
    // and the result is 1.
    const double form = FPictureScale / FPeer->FormPixelsPerPicturePixel();
    return system > 0 && form > 0 ? system / form : 1;
}

int TForm::PicturePixelsOfForm(int AFormPixels) const {
    // The tiny addition keeps a quotient that rounding left just below a whole number from losing
    // a pixel. At 1.5 form pixels to a picture pixel, 100 form pixels hold 66.
    return int(std::floor(AFormPixels / FPeer->FormPixelsPerPicturePixel() + 1e-9));
}

int TForm::FormPixelsOfPicture(int APixels) const {
    // Rounded up so that the picture fits: 67 picture pixels at 1.5 need 100.5, so 101. The tiny
    // subtraction stops a rounding error from adding a pixel.
    return int(std::ceil(APixels * FPeer->FormPixelsPerPicturePixel() - 1e-9));
}

void TForm::Close() {
    // Only asks the window to close; OnClose runs when the peer reports back through Closed().
    FPeer->Close();
}

void TForm::SetHint(const std::string& AHint) {
    if (AHint == FHint)
        return;
    FHint = AHint;
    FPeer->HintChanged();
}

bool TForm::Visible() const {
    return FPeer->Visible();
}

void TForm::SetClientSize(int AWidth, int AHeight) {
    FPeer->SetClientSize(AWidth, AHeight);
    // Aligns the controls at once, without waiting for the peer's report. If the peer has already
    // reported this size, the second call finds nothing changed.
    ClientResized(AWidth, AHeight);
}

bool TForm::CanSetOuterSize() const {
    return FPeer->CanSetOuterSize();
}

void TForm::SetOuterSize(int AWidth, int AHeight) {
    FPeer->SetOuterSize(AWidth, AHeight);
}

TRect TForm::BoundsRect() const {
    return FPeer->BoundsRect();
}

void TForm::KeyDown(Key AKey) {
    HandleEvent([&] {
        if (OnKeyDown)
            OnKeyDown(AKey);
    });
}

void TForm::Closed() {
    // The close handler runs before the loop is told to end, and an error in it is caught, so the
    // main form still ends the program's loop.
    HandleEvent([&] {
        if (OnClose)
            OnClose();
    });
    if (IsMainForm())
        EndMessageLoop();
}

void TForm::ClientResized(int AWidth, int AHeight) {
    if (AWidth == FClientWidth && AHeight == FClientHeight)
        return;
    FClientWidth = AWidth;
    FClientHeight = AHeight;
    Realign();
    // The peer pointer is still empty while NewFormPeer runs, so a size reported from in there
    // only realigns the controls.
    if (FPeer)
        for (const auto& control : FControls)
            FPeer->ControlChanged(*control);
}

void TForm::Realign() {
    AlignChildrenOf(nullptr, Rect(0, 0, FClientWidth, FClientHeight));
}

// Aligned children share their parent's client area: top and bottom ones,
// in the layout's order, take their height off its edges first, and a
// client one fills what is left. Children aligned to nothing keep their
// place.
void TForm::AlignChildrenOf(const TControl* AParent, TRect AArea) {
    // The first pass takes the children that are not alClient, the second those that are, so a
    // client child listed first still gets only what is left.
    for (const bool edges : {true, false})
        for (const auto& child : FControls) {
            const TAlign align = child->Layout().Align;
            if (child->Parent() != AParent || (align == TAlign::alClient) == edges)
                continue;
            TRect r = child->BoundsRect();
            switch (align) {
            case TAlign::alNone:
                break;
            case TAlign::alBottom:
                r = Rect(AArea.Left, AArea.Bottom - r.Height(), AArea.Right, AArea.Bottom);
                // The next bottom child stacks above this one. In an area 300 high, a bar of 20
                // takes 280 to 300 and leaves 0 to 280. The area is a copy, so the caller's stays
                // whole.
                AArea.Bottom = r.Top;
                break;
            case TAlign::alClient:
                r = AArea;
                break;
            }
            child->SetBounds(r);
            // Comes after SetBounds, because the grandchildren share the area of the child's new
            // size.
            AlignChildrenOf(child.get(), child->ClientRect());
        }
}

// A label sized to its text is as wide as its caption and as high as its
// font's line, keeping its left edge, or its right edge when right-aligned.
void TForm::FitToText(TControl& AControl) {
    const TControlLayout& layout = AControl.Layout();
    const bool label = layout.Kind == TControlKind::Label || layout.Kind == TControlKind::URLLabel;
    if (!label || !layout.AutoSize)
        return;
    const TRect was = AControl.BoundsRect();
    const int width = MeasureTextWidth(AControl.Font(), AControl.Caption());
    const int height = MeasureTextHeight(AControl.Font());
    // Measured from the present right edge, so repeated caption changes do not drift: a right edge
    // of 200 and a width of 50 give 150 to 200.
    const int left = layout.Alignment == TAlignment::taRightJustify ? was.Right - width : was.Left;
    AControl.SetBounds(Rect(left, was.Top, left + width, was.Top + height));
}
