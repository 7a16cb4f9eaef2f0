// Forms as parts of the page: the main form is the page's window, with its
// menu bar of HTML; a form without a menu is a modal dialog. Each control is
// an element placed where the portable form put it; an image is a canvas.
// The page's part (page/) reports events to the functions at the end.

#include "platform/ErrorHandler.h"
#include "platform/FormPeer.h"
#include "platform/Text.h"
#include "platform/web/WebFont.h"
#include "platform/web/WebKeys.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

extern const unsigned char kIconPng[];
extern const std::size_t kIconPngSize;

namespace {

EM_JS(bool, NewPageForm,
      (int AId, bool AMain, const char* ACaption, int AWidth, int AHeight, const char* AFont,
       const char* AColor),
      {
          return KobbletPage.newForm(AId, AMain, UTF8ToString(ACaption), AWidth, AHeight,
                                     UTF8ToString(AFont), UTF8ToString(AColor));
      });
EM_JS(void, AddMenu, (int AId, int AIndex, int AParent, const char* ACaption, bool ALine),
      { KobbletPage.addMenu(AId, AIndex, AParent, UTF8ToString(ACaption), ALine); });
EM_JS(void, AddControl,
      (int AId, int AIndex, int AParent, const char* AKind, const char* AName, const char* AFont), {
          KobbletPage.addControl(AId, AIndex, AParent, UTF8ToString(AKind), UTF8ToString(AName),
                                 UTF8ToString(AFont));
      });
EM_JS(void, PlaceControl,
      (int AId, int AIndex, int ALeft, int ATop, int AWidth, int AHeight, bool AVisible),
      { KobbletPage.place(AId, AIndex, ALeft, ATop, AWidth, AHeight, AVisible); });
EM_JS(void, SetControlText, (int AId, int AIndex, const char* AText),
      { KobbletPage.setText(AId, AIndex, UTF8ToString(AText)); });
EM_JS(void, SetControlColor, (int AId, int AIndex, const char* AColor),
      { KobbletPage.setColor(AId, AIndex, UTF8ToString(AColor)); });
EM_JS(void, SetRightAligned, (int AId, int AIndex), { KobbletPage.setRightAligned(AId, AIndex); });
EM_JS(void, SetBevel, (int AId, int AIndex, int AWidth),
      { KobbletPage.setBevel(AId, AIndex, AWidth); });
EM_JS(void, SetLink, (int AId, int AIndex, const char* AURL),
      { KobbletPage.setLink(AId, AIndex, UTF8ToString(AURL)); });
EM_JS(void, SetMemo,
      (int AId, int AIndex, bool AReadOnly, bool AFlat, bool ATabStop, bool AChineseFace),
      { KobbletPage.setMemo(AId, AIndex, AReadOnly, AFlat, ATabStop, AChineseFace); });
EM_JS(void, SetDefaultButton, (int AId, int AIndex, bool ADefault),
      { KobbletPage.setButton(AId, AIndex, ADefault); });
EM_JS(void, SetIcon, (int AId, int AIndex, const unsigned char* ABytes, int ASize),
      { KobbletPage.setIcon(AId, AIndex, HEAPU8.slice(ABytes, ABytes + ASize)); });
EM_JS(void, SetAlternative, (int AId, int AIndex, const char* AText),
      { KobbletPage.setAlternative(AId, AIndex, UTF8ToString(AText)); });
// A rectangle of a picture, as the RGBA bytes a canvas takes, read by the
// page in place.
EM_JS(void, ShowPixels,
      (int AId, int AIndex, const std::uint32_t* ARgba, int AWidth, int AHeight, int X, int Y,
       int AW, int AH),
      {
          KobbletPage.showPixels(AId, AIndex,
                                 new Uint8ClampedArray(HEAPU8.buffer, ARgba, AW * AH * 4), AWidth,
                                 AHeight, X, Y, AW, AH);
      });
EM_JS(void, ClearTextRuns, (int AId, int AIndex), { KobbletPage.clearTextRuns(AId, AIndex); });
EM_JS(void, AddTextRun,
      (int AId, int AIndex, int ALeft, int ATop, int AWidth, int AHeight, const char* AText,
       const char* AFontName, int APixels, bool ABold, bool AUnderline, const char* AColor,
       const char* ABackground),
      {
          KobbletPage.addTextRun(AId, AIndex, {
              left : ALeft,
              top : ATop,
              width : AWidth,
              height : AHeight,
              text : UTF8ToString(AText),
              font : UTF8ToString(AFontName),
              pixels : APixels,
              bold : ABold,
              underline : AUnderline,
              color : UTF8ToString(AColor),
              background : UTF8ToString(ABackground)
          });
      });
EM_JS(void, SetHelp, (const char* AText), { KobbletPage.setHelp(UTF8ToString(AText)); });
EM_JS(void, ShowForm, (int AId, int AFocus), { KobbletPage.show(AId, AFocus); });
EM_JS(void, ShowFormModal, (int AId, int AFocus), { KobbletPage.showModal(AId, AFocus); });
EM_JS(void, CloseForm, (int AId), { KobbletPage.close(AId); });
EM_JS(bool, FormVisible, (int AId), { return KobbletPage.visible(AId); });
EM_JS(void, DestroyForm, (int AId), { KobbletPage.destroy(AId); });
EM_JS(void, SetFormClientSize, (int AId, int AWidth, int AHeight),
      { KobbletPage.setClientSize(AId, AWidth, AHeight); });
EM_JS(void, FormBounds, (int AId, int* AInto), {
    var r = KobbletPage.bounds(AId);
    for (var i = 0; i < 4; ++i)
        HEAP32[(AInto >> 2) + i] = r[i];
});
EM_JS(void, ViewportSize, (int* AInto), {
    HEAP32[AInto >> 2] = window.innerWidth;
    HEAP32[(AInto >> 2) + 1] = window.innerHeight;
});

class TWebFormPeer;

std::map<int, TWebFormPeer*> gPeers;
int gNextId = 1;

class TWebFormPeer : public TFormPeer, private TMenuBuilder {
public:
    explicit TWebFormPeer(TForm& AForm) : FForm(AForm), FId(gNextId++) {
        const TFormLayout& layout = AForm.Layout();
        if (!NewPageForm(FId, IsPageWindow(), layout.Caption.c_str(), AForm.ClientWidth(),
                         AForm.ClientHeight(), CssFont(layout.Font).c_str(),
                         CssColor(layout.Color).c_str()))
            throw std::runtime_error("a window needs a page to be shown on");
        gPeers[FId] = this;
        BuildMenu(FForm, *this);
        for (const auto& control : AForm.Controls())
            BuildControl(*control);
    }

    ~TWebFormPeer() override {
        gPeers.erase(FId);
        // Destroying the window reports no close, so none reaches a form
        // being destroyed.
        DestroyForm(FId);
    }

    void Show(TControl* AFocus) override { ShowForm(FId, IndexOf(AFocus)); }
    // The page goes on meanwhile: its frames tick the timers, and its
    // events reach the box, until the page reports it closed.
    void ShowModal(TControl* AFocus, std::function<void()> AWhenClosed) override {
        FWhenClosed = std::move(AWhenClosed);
        ShowFormModal(FId, IndexOf(AFocus));
    }
    // The page reports the form closed: its close handler runs, then what
    // its showing asked for, which may destroy the form and this peer.
    void ReportClosed() {
        std::function<void()> whenClosed = std::move(FWhenClosed);
        FWhenClosed = nullptr;
        FForm.Closed();
        if (whenClosed)
            whenClosed();
    }
    void Close() override {
        if (!FormVisible(FId))
            return;
        CloseForm(FId);
        // A dialog reports its close from the page, once it is gone; the
        // page's window is closed at once.
        if (IsPageWindow())
            FForm.Closed();
    }
    bool Visible() const override { return FormVisible(FId); }
    // The page places its windows: the main one in the page's flow, a
    // dialog centred by the browser.
    void MoveTo(int, int) override {}
    TRect WorkArea() const override {
        int size[2] = {};
        ViewportSize(size);
        return Rect(0, 0, size[0], size[1]);
    }

    // The page scales its windows by a rule of its own, in its layout.
    double SystemScale() const override { return 1; }
    double DevicePixelsPerSystemPixel() const override { return 1; }
    void SetPictureScale(int) override {}
    double FormPixelsPerPicturePixel() const override { return 1; }

    void SetClientSize(int AWidth, int AHeight) override {
        SetFormClientSize(FId, AWidth, AHeight);
    }
    // The browser is the frame: the page's window is its client area and
    // its menu bar.
    bool CanSetOuterSize() const override { return false; }
    void SetOuterSize(int AWidth, int AHeight) override {
        SetFormClientSize(FId, AWidth, AHeight);
        FForm.ClientResized(AWidth, AHeight);
    }
    TRect BoundsRect() const override {
        int r[4] = {};
        FormBounds(FId, r);
        return Rect(r[0], r[1], r[2], r[3]);
    }

    void ControlChanged(TControl& AControl) override {
        const int index = IndexOf(&AControl);
        if (index < 0)
            return;
        const TRect r = AControl.BoundsRect();
        PlaceControl(FId, index, r.Left, r.Top, r.Width(), r.Height(), AControl.Visible());
        if (AControl.ShowsCaption())
            SetControlText(FId, index, AControl.Caption().c_str());
        if (auto* link = dynamic_cast<TLinkLabel*>(&AControl))
            SetControlColor(FId, index, CssColor(link->ShownColor()).c_str());
        // What an image shows, for those who cannot see it.
        if (AControl.Kind() == TControlKind::Image && !AControl.Caption().empty())
            SetAlternative(FId, index, AControl.Caption().c_str());
    }
    // The page's window has its hint shown under it.
    void HintChanged() override {
        if (IsPageWindow())
            SetHelp(FForm.Hint().c_str());
    }
    void ShowPicture(TImage& AImage, const std::vector<TRect>& AChanged, bool AWhole) override {
        const int index = IndexOf(&AImage);
        const TPixels& pixels = AImage.Picture().Bitmap().Pixels();
        const auto show = [&](const TRect& r) {
            if (r.Width() <= 0 || r.Height() <= 0) {
                ShowPixels(FId, index, nullptr, pixels.Width, pixels.Height, 0, 0, 0, 0);
                return;
            }
            CopyAsRgba(pixels, r);
            ShowPixels(FId, index, FRgba.data(), pixels.Width, pixels.Height, r.Left, r.Top,
                       r.Width(), r.Height());
        };
        if (AWhole)
            show(Rect(0, 0, pixels.Width, pixels.Height));
        else
            std::for_each(AChanged.begin(), AChanged.end(), show);
        ShowTextRuns(AImage, index);
    }

    TForm& Form() const { return FForm; }
    TControl* ControlAt(int AIndex) const {
        const auto& controls = FForm.Controls();
        return AIndex >= 0 && AIndex < int(controls.size()) ? controls[AIndex].get() : nullptr;
    }
    TMenuItem* ItemAt(int AIndex) const {
        return AIndex >= 0 && AIndex < int(FItems.size()) ? FItems[AIndex] : nullptr;
    }

private:
    // A rectangle of the picture's 0xAARRGGBB words as a canvas's bytes, R,
    // G, B and A in that order (little-endian words 0xAABBGGRR), opaque.
    void CopyAsRgba(const TPixels& APixels, const TRect& ARect) {
        FRgba.resize(std::size_t(ARect.Width()) * ARect.Height());
        std::uint32_t* out = FRgba.data();
        for (int y = ARect.Top; y < ARect.Bottom; ++y) {
            const std::uint32_t* in = APixels.Line(y) + ARect.Left;
            for (int x = 0; x < ARect.Width(); ++x) {
                const std::uint32_t p = in[x];
                *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
            }
        }
    }

    // The form with a menu bar is the page's own window; any other is a
    // dialog over it.
    bool IsPageWindow() const { return !FForm.Menu().empty(); }

    void AddBarItem(TMenuItem& AItem) override { AddEntry(AItem, -1, false); }
    void BeginDropDown(TMenuItem& ATitle) override { FDropDown = AddEntry(ATitle, -1, false); }
    void AddItem(TMenuItem& AItem) override { AddEntry(AItem, FDropDown, false); }
    void AddSeparator(TMenuItem& ALine) override { AddEntry(ALine, FDropDown, true); }
    void EndDropDown(TMenuItem&) override { FDropDown = -1; }

    // An entry of the page's menu bar, under the title at AParent (-1: the
    // bar itself); its index.
    int AddEntry(TMenuItem& AItem, int AParent, bool ALine) {
        const int index = int(FItems.size());
        FItems.push_back(&AItem);
        AddMenu(FId, index, AParent, AItem.Caption().c_str(), ALine);
        return index;
    }

    void BuildControl(TControl& AControl) {
        const TControlLayout& layout = AControl.Layout();
        const int index = IndexOf(&AControl);
        const std::string font = layout.ParentFont ? "" : CssFont(AControl.Font());
        AddControl(FId, index, IndexOf(AControl.Parent()), KindName(layout.Kind),
                   layout.Name.c_str(), font.c_str());
        if (layout.Alignment == TAlignment::taRightJustify)
            SetRightAligned(FId, index);
        switch (layout.Kind) {
        case TControlKind::Panel:
            if (layout.BevelOuter == TBevelCut::bvLowered)
                SetBevel(FId, index, layout.BevelWidth);
            break;
        case TControlKind::Image:
            if (layout.ShowsProgramIcon)
                SetIcon(FId, index, kIconPng, int(kIconPngSize));
            break;
        case TControlKind::URLLabel:
            SetLink(FId, index, static_cast<TLinkLabel&>(AControl).URL().c_str());
            break;
        case TControlKind::Button:
            SetDefaultButton(FId, index, layout.Default);
            break;
        case TControlKind::Memo: {
            std::string text;
            for (const std::string& line : layout.Lines)
                text += (text.empty() ? "" : "\n") + line;
            SetControlText(FId, index, text.c_str());
            SetMemo(FId, index, layout.ReadOnly, !layout.Ctl3D, layout.TabOrder >= 0,
                    static_cast<TMemo&>(AControl).InChineseFace());
            break;
        }
        default:
            break;
        }
        ControlChanged(AControl);
    }

    // The page draws the picture's texts again when it shows the picture
    // enlarged, so it is told of every change of their list.
    void ShowTextRuns(TImage& AImage, int AIndex) {
        const TCanvas& canvas = AImage.Canvas();
        std::uint64_t& shown = FTextRunsShown[AIndex];
        if (canvas.TextRunsVersion() == shown)
            return;
        shown = canvas.TextRunsVersion();
        ClearTextRuns(FId, AIndex);
        for (const TTextRun& run : canvas.TextRuns())
            AddTextRun(FId, AIndex, run.Box.Left, run.Box.Top, run.Box.Width(), run.Box.Height(),
                       run.Text.c_str(), run.Font.Name.c_str(), FontPixelHeight(run.Font),
                       run.Font.Bold, run.Font.Underline, CssColor(run.Font.Color).c_str(),
                       CssColor(run.Background).c_str());
    }

    int IndexOf(const TControl* AControl) const {
        const auto& controls = FForm.Controls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].get() == AControl)
                return int(i);
        return -1;
    }

    TForm& FForm;
    int FId;
    std::function<void()> FWhenClosed;
    int FDropDown = -1; // the title whose items are being added
    std::vector<TMenuItem*> FItems;
    std::vector<std::uint32_t> FRgba; // a changed rectangle, as the page takes it
    // The version of each image's texts the page has.
    std::map<int, std::uint64_t> FTextRunsShown;
};

TWebFormPeer* PeerOf(int AId) {
    const auto found = gPeers.find(AId);
    return found == gPeers.end() ? nullptr : found->second;
}

} // namespace

std::unique_ptr<TFormPeer> NewFormPeer(TForm& AForm) {
    return std::make_unique<TWebFormPeer>(AForm);
}

// The page's events. Each reaches its form only while the form lives.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kobblet_key(int AId, const char* ACode) {
    if (TWebFormPeer* peer = PeerOf(AId))
        peer->Form().KeyDown(KeyOf(ACode));
}

EMSCRIPTEN_KEEPALIVE void kobblet_menu(int AId, int AIndex) {
    if (TWebFormPeer* peer = PeerOf(AId))
        if (TMenuItem* item = peer->ItemAt(AIndex))
            item->Click();
}

EMSCRIPTEN_KEEPALIVE void kobblet_click(int AId, int AIndex) {
    if (TWebFormPeer* peer = PeerOf(AId))
        if (auto* button = dynamic_cast<TButton*>(peer->ControlAt(AIndex)))
            button->Click();
}

EMSCRIPTEN_KEEPALIVE void kobblet_link(int AId, int AIndex) {
    if (TWebFormPeer* peer = PeerOf(AId))
        if (auto* link = dynamic_cast<TLinkLabel*>(peer->ControlAt(AIndex)))
            HandleEvent([link] { link->Open(); });
}

EMSCRIPTEN_KEEPALIVE void kobblet_closed(int AId) {
    if (TWebFormPeer* peer = PeerOf(AId))
        peer->ReportClosed();
}

} // extern "C"
