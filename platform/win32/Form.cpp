// Forms as Win32 windows: a captioned window with a single fixed border and
// its HMENU, each control a native child placed where the portable form put
// it: panels and images of our own window classes, the status bar from the
// common controls, labels, links, buttons and memos from the system's.

#include "platform/ErrorHandler.h"
#include "platform/FormPeer.h"
#include "platform/Text.h"
#include "platform/win32/Wide.h"
#include "platform/win32/WinForms.h"
#include "platform/win32/WinKeys.h"
#include "platform/win32/WinText.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT kFirstItemId = 100;
constexpr UINT kFirstControlId = 1000;
const wchar_t* const kFormClass = L"KobbletForm";
const wchar_t* const kPanelClass = L"KobbletPanel";
const wchar_t* const kImageClass = L"KobbletImage";

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

// Device pixels to each of the system's pixels on the window's screen, as
// the system draws its own chrome: 1.5 at 144 dots per inch.
double SystemScaleOf(HWND AWindow) {
    using TDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = reinterpret_cast<TDpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    UINT dpi = dpiForWindow ? dpiForWindow(AWindow) : 0;
    if (dpi == 0) {
        HDC dc = GetDC(AWindow);
        dpi = UINT(GetDeviceCaps(dc, LOGPIXELSX));
        ReleaseDC(AWindow, dc);
    }
    return dpi > 0 ? dpi / 96.0 : 1;
}

const wchar_t* const kScaleProperty = L"KobbletScale";

int ScaleProperty(HWND AWindow) {
    const auto scale = reinterpret_cast<INT_PTR>(GetPropW(AWindow, kScaleProperty));
    return scale > 0 ? int(scale) : 1;
}

HFONT NewFont(const TFont& AFont, int AScale) {
    return CreateFontW(-FontPixelHeight(AFont) * AScale, 0, 0, 0, AFont.Bold ? FW_BOLD : FW_NORMAL,
                       FALSE, AFont.Underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       Wide(AFont.Name).c_str());
}

std::wstring Lines(const std::vector<std::string>& ALines) {
    std::wstring text;
    for (std::size_t i = 0; i < ALines.size(); ++i) {
        if (i > 0)
            text += L"\r\n";
        text += Wide(ALines[i]);
    }
    return text;
}

// Runs a window procedure's work with every error handed to the
// application's error handler: nothing may unwind through the system.
template <class F> LRESULT Guard(F&& AWork) {
    try {
        return AWork();
    } catch (...) {
        HandleException(std::current_exception());
        return 0;
    }
}

class TWinFormPeer;

TWinFormPeer* PeerOfWindow(HWND AWindow) {
    return reinterpret_cast<TWinFormPeer*>(GetWindowLongPtrW(AWindow, GWLP_USERDATA));
}

// Paints a panel: the face colour and, for a lowered bevel, its edge.
LRESULT CALLBACK PanelProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
    switch (AMessage) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(AWindow, &paint);
        RECT all;
        GetClientRect(AWindow, &all);
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        if (GetWindowLongPtrW(AWindow, GWLP_USERDATA))
            DrawEdge(dc, &all, BDR_SUNKENOUTER, BF_RECT);
        EndPaint(AWindow, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_SETCURSOR:
        // What the controls inside tell their parent is the form's business.
        return SendMessageW(GetAncestor(AWindow, GA_ROOT), AMessage, AWParam, ALParam);
    default:
        return DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
    }
}

// Shows an image control's picture at 1:1, copying only what is invalid.
// The picture's pixels are already a 32-bit top-down device-
// independent bitmap: they are handed to the system as they are.
LRESULT CALLBACK ImageProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
    if (AMessage == WM_ERASEBKGND)
        return 1;
    if (AMessage != WM_PAINT)
        return DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(AWindow, &paint);
    auto* image = reinterpret_cast<TImage*>(GetWindowLongPtrW(AWindow, GWLP_USERDATA));
    const TPixels* pixels =
        image && image->HasPicture() ? &image->Picture().Bitmap().Pixels() : nullptr;
    if (pixels && pixels->Width > 0 && pixels->Height > 0) {
        // The invalid part goes over as rows of a bitmap of their own (a
        // source rectangle inside a taller top-down bitmap would be counted
        // from its bottom), only its columns copied. On a scaled screen each
        // pixel becomes a square block, without smoothing.
        const int scale = ScaleProperty(AWindow);
        const int top = std::clamp(int(paint.rcPaint.top) / scale, 0, pixels->Height);
        const int bottom =
            std::clamp((int(paint.rcPaint.bottom) + scale - 1) / scale, top, pixels->Height);
        const int left = std::clamp(int(paint.rcPaint.left) / scale, 0, pixels->Width);
        const int right =
            std::clamp((int(paint.rcPaint.right) + scale - 1) / scale, left, pixels->Width);
        if (bottom > top && right > left) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = pixels->Width;
            info.bmiHeader.biHeight = -(bottom - top);
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchDIBits(dc, left * scale, top * scale, (right - left) * scale,
                          (bottom - top) * scale, left, 0, right - left, bottom - top,
                          pixels->Line(top), &info, DIB_RGB_COLORS, SRCCOPY);
            // Enlarged, the texts the picture still shows are drawn again
            // at the screen's resolution.
            const TRect invalid = Rect(left, top, right, bottom);
            if (scale >= 2)
                for (const TTextRun& run : image->Canvas().TextRuns())
                    if (run.Box.Overlaps(invalid))
                        DrawTextRunAgain(dc, run, scale);
        }
        ExcludeClipRect(dc, 0, 0, pixels->Width * scale, pixels->Height * scale);
    }
    // What the picture does not cover shows the face colour.
    FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(AWindow, &paint);
    return 0;
}

LRESULT CALLBACK FormProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam);

void RegisterClasses() {
    static const bool registered = [] {
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = FormProc;
        form.hInstance = Instance();
        form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        form.hIcon = LoadIconW(Instance(), L"MAINICON");
        form.hIconSm =
            static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, 16, 16, 0));
        form.lpszClassName = kFormClass;
        RegisterClassExW(&form);
        WNDCLASSW panel{};
        panel.lpfnWndProc = PanelProc;
        panel.hInstance = Instance();
        panel.hCursor = form.hCursor;
        panel.lpszClassName = kPanelClass;
        RegisterClassW(&panel);
        WNDCLASSW image = panel;
        image.lpfnWndProc = ImageProc;
        image.lpszClassName = kImageClass;
        RegisterClassW(&image);
        return true;
    }();
    (void)registered;
}

class TWinFormPeer : public TFormPeer, private TMenuBuilder {
public:
    explicit TWinFormPeer(TForm& AForm) : FForm(AForm) {
        RegisterClasses();
        const TFormLayout& layout = AForm.Layout();
        FStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
        if (layout.BorderIcons & biSystemMenu)
            FStyle |= WS_SYSMENU;
        if (layout.BorderIcons & biMinimize)
            FStyle |= WS_MINIMIZEBOX;
        FExStyle = AForm.Owner() ? WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT : WS_EX_CONTROLPARENT;
        HWND owner =
            AForm.Owner() ? static_cast<TWinFormPeer&>(AForm.Owner()->Peer()).FWindow : nullptr;
        if (!layout.Menu.empty()) {
            FMenu = CreateMenu();
            BuildMenu(FForm, *this);
        }
        FWindow =
            CreateWindowExW(FExStyle, kFormClass, Wide(layout.Caption).c_str(), FStyle, layout.Left,
                            layout.Top, 100, 100, owner, FMenu, Instance(), this);
        if (!FWindow)
            throw EOutOfResources("Cannot create the window " + layout.Name);
        // The whole window grows by the form's picture scale, so that the
        // scene's pixels stay crisp squares. Built at the screen's whole
        // scale, which the core lowers where the window would not fit.
        FScale = NearestWholeScale(SystemScaleOf(FWindow));
        FFont = NewFont(layout.Font, FScale);
        for (const auto& control : AForm.Controls())
            BuildControl(*control);
        FReady = true;
        SetClientSize(AForm.ClientWidth(), AForm.ClientHeight());
    }

    ~TWinFormPeer() override {
        FReady = false;
        for (const auto& [control, handle] : FHandles)
            RemovePropW(handle, kScaleProperty);
        if (FWindow) {
            SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
            DestroyWindow(FWindow);
        }
        for (HFONT font : FFonts)
            DeleteObject(font);
        DeleteObject(FFont);
        if (FIcon)
            DestroyIcon(FIcon);
    }

    void Show(TControl* AFocus) override {
        ShowWindow(FWindow, SW_SHOW);
        UpdateWindow(FWindow);
        SetFocus(AFocus ? FHandles[AFocus] : FWindow);
    }

    void ShowModal(TControl* AFocus, std::function<void()> AWhenClosed) override {
        HWND owner = GetWindow(FWindow, GW_OWNER);
        if (owner)
            EnableWindow(owner, FALSE);
        FModalDone = false;
        Show(AFocus);
        const std::weak_ptr<bool> alive = FAlive;
        MSG message;
        while (!alive.expired() && !FModalDone) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == 0) {
                PostQuitMessage(int(message.wParam)); // for the loop outside
                break;
            }
            if (got == -1)
                break;
            if (IsDialogMessageW(FWindow, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (owner && IsWindow(owner)) {
            EnableWindow(owner, TRUE);
            SetActiveWindow(owner);
        }
        if (alive.expired())
            return;
        ShowWindow(FWindow, SW_HIDE);
        // The callback may destroy the form, and this with it.
        if (AWhenClosed)
            AWhenClosed();
    }

    void Close() override { SendMessageW(FWindow, WM_CLOSE, 0, 0); }
    bool Visible() const override { return IsWindowVisible(FWindow) != FALSE; }

    void SetClientSize(int ALogicalWidth, int ALogicalHeight) override {
        const int AWidth = ALogicalWidth * FScale, AHeight = ALogicalHeight * FScale;
        RECT outer{0, 0, AWidth, AHeight};
        AdjustWindowRectEx(&outer, FStyle, FMenu != nullptr, FExStyle);
        SetWindowPos(FWindow, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A menu bar that wraps takes more than one line: correct by what
        // the client area came out as.
        RECT client;
        GetClientRect(FWindow, &client);
        if (client.bottom != AHeight || client.right != AWidth) {
            RECT now;
            GetWindowRect(FWindow, &now);
            SetWindowPos(FWindow, nullptr, 0, 0, now.right - now.left + AWidth - client.right,
                         now.bottom - now.top + AHeight - client.bottom,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    bool CanSetOuterSize() const override { return true; }
    void SetOuterSize(int AWidth, int AHeight) override {
        SetWindowPos(FWindow, nullptr, 0, 0, AWidth * FScale, AHeight * FScale,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client;
        GetClientRect(FWindow, &client);
        FForm.ClientResized(client.right / FScale, client.bottom / FScale);
    }
    TRect BoundsRect() const override {
        RECT r;
        GetWindowRect(FWindow, &r);
        return Rect(r.left, r.top, r.right, r.bottom);
    }
    void MoveTo(int ALeft, int ATop) override {
        SetWindowPos(FWindow, nullptr, ALeft, ATop, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TRect WorkArea() const override {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return Rect(work.left, work.top, work.right, work.bottom);
    }
    // The program is aware of each screen's resolution: the system counts
    // in device pixels, and the window's places are the layout's times the
    // picture scale.
    double SystemScale() const override { return SystemScaleOf(FWindow); }
    double DevicePixelsPerSystemPixel() const override { return 1; }
    void SetPictureScale(int AScale) override { Rescale(AScale); }
    double FormPixelsPerPicturePixel() const override { return 1; }

    void ControlChanged(TControl& AControl) override {
        auto found = FHandles.find(&AControl);
        if (found == FHandles.end())
            return;
        const TRect r = AControl.BoundsRect();
        const int width = ShownWidth(AControl, found->second);
        const int left = AControl.Layout().Alignment == TAlignment::taRightJustify
                             ? r.Right * FScale - width
                             : r.Left * FScale;
        MoveWindow(found->second, left, r.Top * FScale, width, r.Height() * FScale, TRUE);
        if (AControl.ShowsCaption())
            SetWindowTextW(found->second, Wide(AControl.Caption()).c_str());
        InvalidateRect(found->second, nullptr, TRUE);
    }

    void ShowPicture(TImage& AImage, const std::vector<TRect>& AChanged, bool AWhole) override {
        HWND handle = FHandles[&AImage];
        if (AWhole) {
            InvalidateRect(handle, nullptr, FALSE);
            return;
        }
        for (const TRect& r : AChanged) {
            RECT changed{r.Left * FScale, r.Top * FScale, r.Right * FScale, r.Bottom * FScale};
            InvalidateRect(handle, &changed, FALSE);
        }
    }

    LRESULT Handle(UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
        switch (AMessage) {
        case WM_SIZE:
            if (FReady && AWParam != SIZE_MINIMIZED)
                FForm.ClientResized(LOWORD(ALParam) / FScale, HIWORD(ALParam) / FScale);
            return 0;
        case WM_DPICHANGED:
            FForm.ScreenChanged();
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (FForm.TakesKeys())
                FForm.KeyDown(KeyOf(AWParam));
            // Not marked as handled: Alt and F10 go on to the menu bar.
            return DefWindowProcW(FWindow, AMessage, AWParam, ALParam);
        case WM_COMMAND:
            Command(AWParam, ALParam);
            return 0;
        case DM_GETDEFID:
            // Enter in the form presses its default button.
            for (const auto& [control, handle] : FHandles)
                if (control->Layout().Default)
                    return MAKELRESULT(GetDlgCtrlID(handle), DC_HASDEFID);
            return 0;
        case WM_CTLCOLORSTATIC:
            return ColourStatic(reinterpret_cast<HDC>(AWParam), reinterpret_cast<HWND>(ALParam));
        case WM_SETCURSOR:
            if (IsLink(reinterpret_cast<HWND>(AWParam))) {
                SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649))); // IDC_HAND
                return TRUE;
            }
            return DefWindowProcW(FWindow, AMessage, AWParam, ALParam);
        case WM_CLOSE:
            FForm.Closed();
            FModalDone = true;
            ShowWindow(FWindow, SW_HIDE);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(AWParam) != WA_INACTIVE && FForm.TakesKeys())
                SetFocus(FWindow);
            return 0;
        default:
            return DefWindowProcW(FWindow, AMessage, AWParam, ALParam);
        }
    }

    HWND Window() const { return FWindow; }

    void Attach(HWND AWindow) { FWindow = AWindow; }

private:
    void AddBarItem(TMenuItem& AItem) override { AppendItem(FMenu, AItem); }
    void BeginDropDown(TMenuItem&) override { FDropDown = CreatePopupMenu(); }
    void AddItem(TMenuItem& AItem) override { AppendItem(FDropDown, AItem); }
    void AddSeparator(TMenuItem&) override { AppendMenuW(FDropDown, MF_SEPARATOR, 0, nullptr); }
    void EndDropDown(TMenuItem& ATitle) override {
        AppendMenuW(FMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(FDropDown),
                    Wide(ATitle.Caption()).c_str());
        FDropDown = nullptr;
    }

    void AppendItem(HMENU AMenu, TMenuItem& AItem) {
        const UINT id = kFirstItemId + UINT(FItems.size());
        FItems[id] = &AItem;
        AppendMenuW(AMenu, MF_STRING, id, Wide(AItem.Caption()).c_str());
    }

    HWND NewChild(const wchar_t* AClass, DWORD AStyle, TControl& AControl, HWND AParent,
                  DWORD AExStyle = 0) {
        const TRect r = AControl.BoundsRect();
        const UINT id = kFirstControlId + UINT(FHandles.size());
        return CreateWindowExW(AExStyle, AClass, Wide(AControl.Caption()).c_str(),
                               WS_CHILD | AStyle, r.Left * FScale, r.Top * FScale,
                               r.Width() * FScale, r.Height() * FScale, AParent,
                               reinterpret_cast<HMENU>(UINT_PTR(id)), Instance(), nullptr);
    }

    // The window moved to a screen of another scale: every place and font
    // grows or shrinks with it.
    void Rescale(int AScale) {
        if (AScale == FScale)
            return;
        FScale = AScale;
        DeleteObject(FFont);
        FFont = NewFont(FForm.Layout().Font, FScale);
        for (HFONT font : FFonts)
            DeleteObject(font);
        FFonts.clear();
        for (const auto& [control, handle] : FHandles) {
            SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*control)), FALSE);
            SetPropW(handle, kScaleProperty, reinterpret_cast<HANDLE>(INT_PTR(FScale)));
            if (control->Layout().ShowsProgramIcon)
                ShowProgramIcon(handle, control->Layout());
        }
        SetClientSize(FForm.ClientWidth(), FForm.ClientHeight());
        for (const auto& [control, handle] : FHandles)
            ControlChanged(const_cast<TControl&>(*control));
    }

    // At a scale of two or more, from the icon's larger images, which are
    // its pixels enlarged.
    void ShowProgramIcon(HWND AIcon, const TControlLayout& ALayout) {
        HICON icon =
            static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON,
                                          ALayout.Width * FScale, ALayout.Height * FScale, 0));
        SendMessageW(AIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        if (FIcon)
            DestroyIcon(FIcon);
        FIcon = icon;
    }

    // A label sized to its text is at least as wide on the screen as its
    // caption in the font it is drawn in. The layout measured it at one
    // scale, and each glyph's advance rounds on its own at every size: at
    // 192 dpi a caption can come out wider than twice its width at 96, and a
    // static control wraps what does not fit onto a line it does not show.
    int ShownWidth(const TControl& AControl, HWND AHandle) const {
        const int width = AControl.Width() * FScale;
        if (!AControl.Layout().AutoSize)
            return width;
        const std::wstring caption = Wide(AControl.Caption());
        HDC dc = GetDC(AHandle);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(AHandle, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(AHandle, dc);
        return std::max(width, int(size.cx));
    }

    HWND BuildHandle(TControl& AControl, HWND AParent) {
        const TControlLayout& layout = AControl.Layout();
        const DWORD tab = layout.TabOrder >= 0 ? WS_TABSTOP : 0;
        switch (layout.Kind) {
        case TControlKind::Panel: {
            HWND panel = NewChild(kPanelClass, WS_CLIPCHILDREN, AControl, AParent);
            SetWindowLongPtrW(panel, GWLP_USERDATA, layout.BevelOuter == TBevelCut::bvLowered);
            return panel;
        }
        case TControlKind::Image: {
            if (layout.ShowsProgramIcon) {
                HWND icon = NewChild(L"STATIC", SS_ICON | SS_CENTERIMAGE, AControl, AParent);
                // At a scale of two or more, from the icon's larger images,
                // which are its pixels enlarged.
                ShowProgramIcon(icon, layout);
                return icon;
            }
            HWND image = NewChild(kImageClass, 0, AControl, AParent);
            SetWindowLongPtrW(image, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&AControl));
            return image;
        }
        case TControlKind::StatusBar:
            return NewChild(STATUSCLASSNAMEW, CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                            AControl, AParent);
        case TControlKind::Label:
            return NewChild(
                L"STATIC",
                SS_NOPREFIX | (layout.Alignment == TAlignment::taRightJustify ? SS_RIGHT : SS_LEFT),
                AControl, AParent);
        case TControlKind::URLLabel:
            return NewChild(L"STATIC", SS_NOPREFIX | SS_NOTIFY | SS_LEFT, AControl, AParent);
        case TControlKind::Button:
            return NewChild(L"BUTTON", tab | (layout.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                            AControl, AParent);
        case TControlKind::Memo: {
            HWND memo =
                NewChild(L"EDIT",
                         tab | ES_MULTILINE | ES_AUTOVSCROLL | (layout.ReadOnly ? ES_READONLY : 0) |
                             (layout.Ctl3D ? 0 : WS_BORDER),
                         AControl, AParent, layout.Ctl3D ? WS_EX_CLIENTEDGE : 0);
            SetWindowTextW(memo, Lines(layout.Lines).c_str());
            return memo;
        }
        }
        return nullptr;
    }

    // The font a control is drawn in: the form's, or one of its own, kept
    // until the form goes or the scale changes. An edit box has one font,
    // so a memo of Chinese alone takes the Chinese face whole.
    HFONT FontFor(const TControl& AControl) {
        const auto* memo = dynamic_cast<const TMemo*>(&AControl);
        const bool chinese = memo && memo->InChineseFace();
        if (AControl.Layout().ParentFont && !chinese)
            return FFont;
        TFont font = AControl.Font();
        if (chinese)
            font.Name = kChineseFace;
        FFonts.push_back(NewFont(font, FScale));
        return FFonts.back();
    }

    void BuildControl(TControl& AControl) {
        HWND parent = AControl.Parent() ? FHandles[AControl.Parent()] : FWindow;
        HWND handle = BuildHandle(AControl, parent);
        if (!handle)
            throw EOutOfResources("Cannot create the control " + AControl.Name());
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(AControl)), FALSE);
        SetPropW(handle, kScaleProperty, reinterpret_cast<HANDLE>(INT_PTR(FScale)));
        FHandles[&AControl] = handle;
        FControls[handle] = &AControl;
        if (AControl.Layout().AutoSize)
            ControlChanged(AControl); // its width in the font it now has
        if (AControl.Visible())
            ShowWindow(handle, SW_SHOWNA);
    }

    bool IsLink(HWND AHandle) const {
        auto found = FControls.find(AHandle);
        return found != FControls.end() && found->second->Kind() == TControlKind::URLLabel;
    }

    void Command(WPARAM AWParam, LPARAM ALParam) {
        // Escape in a dialog (a form without a menu) closes it, as its close
        // box does.
        if (LOWORD(AWParam) == IDCANCEL && FItems.empty()) {
            Close();
            return;
        }
        if (ALParam == 0) { // a menu item
            auto item = FItems.find(UINT(LOWORD(AWParam)));
            if (HIWORD(AWParam) == 0 && item != FItems.end())
                item->second->Click();
            return;
        }
        auto found = FControls.find(reinterpret_cast<HWND>(ALParam));
        if (found == FControls.end())
            return;
        if (auto* button = dynamic_cast<TButton*>(found->second);
            button && HIWORD(AWParam) == BN_CLICKED)
            button->Click();
        if (auto* link = dynamic_cast<TLinkLabel*>(found->second);
            link && HIWORD(AWParam) == STN_CLICKED)
            link->Open();
    }

    LRESULT ColourStatic(HDC ADc, HWND AHandle) {
        auto found = FControls.find(AHandle);
        SetBkMode(ADc, TRANSPARENT);
        if (found == FControls.end())
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        const TControl& control = *found->second;
        if (control.Kind() == TControlKind::Memo) {
            // A read-only memo keeps the window colour of an edit box.
            SetBkColor(ADc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        if (auto* link = dynamic_cast<const TLinkLabel*>(&control))
            SetTextColor(ADc, Colorref(link->ShownColor()));
        else
            SetTextColor(ADc, Colorref(control.Font().Color));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }

    TForm& FForm;
    HWND FWindow = nullptr;
    HMENU FMenu = nullptr;
    HMENU FDropDown = nullptr; // while the menu bar is made
    DWORD FStyle = 0, FExStyle = 0;
    int FScale = 1; // system pixels per layout pixel
    HFONT FFont = nullptr;
    HICON FIcon = nullptr;
    std::vector<HFONT> FFonts;
    std::map<const TControl*, HWND> FHandles;
    std::map<HWND, TControl*> FControls;
    std::map<UINT, TMenuItem*> FItems;
    bool FReady = false;
    bool FModalDone = true;
    // Gone with the peer: what the modal loop looks at after each message.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

LRESULT CALLBACK FormProc(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
    if (AMessage == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(ALParam);
        auto* peer = static_cast<TWinFormPeer*>(create->lpCreateParams);
        SetWindowLongPtrW(AWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
        peer->Attach(AWindow);
    }
    TWinFormPeer* peer = PeerOfWindow(AWindow);
    if (!peer)
        return DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
    return Guard([&] { return peer->Handle(AMessage, AWParam, ALParam); });
}

} // namespace

std::unique_ptr<TFormPeer> NewFormPeer(TForm& AForm) {
    return std::make_unique<TWinFormPeer>(AForm);
}

void* NativeWindow(const TForm& AForm) {
    return static_cast<TWinFormPeer&>(AForm.Peer()).Window();
}
