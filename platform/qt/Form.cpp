// Forms as Qt windows: a QMainWindow with its menu bar for a form with a
// menu, a QDialog for one without; each control a widget placed where the
// portable form put it.

#include "platform/FormPeer.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtForms.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtResources.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <map>

namespace {

QString Text(const std::string& AText) {
    return QString::fromStdString(AText);
}

// Shows an image control's picture, each of its pixels a whole number of
// device pixels on the screen (the form's picture scale), without
// smoothing, so tiles stay crisp.
class TImageWidget : public QWidget {
public:
    TImageWidget(TImage& AImage, QWidget* AParent) : QWidget(AParent), FImage(AImage) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_StaticContents);
    }
    // The widget's pixels to each of the picture's.
    void SetPixelsPerPicturePixel(double APixels) {
        FPerPixel = APixels;
        update();
    }
    void Show(const std::vector<TRect>& AChanged, bool AWhole) {
        // Where a picture pixel is not one widget pixel, many rectangles
        // cost more than a whole repaint of the small scene.
        if (AWhole || (FPerPixel != 1 && AChanged.size() > 8)) {
            update();
            return;
        }
        for (const TRect& r : AChanged)
            update(WidgetRect(r));
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override {
        if (!FImage.HasPicture())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The picture's pixels are already in Qt's RGB32 layout: shown in place.
        const TPixels& pixels = FImage.Picture().Bitmap().Pixels();
        const QImage image(reinterpret_cast<const uchar*>(pixels.Data.data()), pixels.Width,
                           pixels.Height, pixels.Width * int(sizeof(std::uint32_t)),
                           QImage::Format_RGB32);
        painter.setWorldTransform(PictureToWidget(painter.deviceTransform()));
        const QTransform back = painter.worldTransform().inverted();
        for (const QRect& r : AEvent->region()) {
            const QRect source = back.mapRect(QRectF(r)).toAlignedRect() & image.rect();
            painter.drawImage(source.topLeft(), image, source);
        }
        // Device pixels to the picture's one: the screen's, or a
        // rendering's into a picture of its own.
        if (painter.deviceTransform().m11() >= 2) {
            const QRect painted =
                back.mapRect(QRectF(AEvent->region().boundingRect())).toAlignedRect();
            for (const TTextRun& run : FImage.Canvas().TextRuns())
                if (painted.intersects(QtRect(run.Box)))
                    DrawAgain(painter, run);
        }
    }

private:
    static QRect QtRect(const TRect& ARect) {
        return QRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
    }
    // The widget's rectangle that shows a rectangle of the picture, rounded
    // out where a picture pixel is not one widget pixel.
    QRect WidgetRect(const TRect& ARect) const {
        if (FPerPixel == 1)
            return QtRect(ARect);
        return QRectF(ARect.Left * FPerPixel, ARect.Top * FPerPixel, ARect.Width() * FPerPixel,
                      ARect.Height() * FPerPixel)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    }
    // The picture from the first whole device pixel of the widget, each
    // of its pixels about FPerPixel of the widget's: a whole number of
    // device pixels, at least one, on whatever the widget is painted.
    QTransform PictureToWidget(const QTransform& AWidgetToDevice) const {
        const double ratio = AWidgetToDevice.m11() > 0 ? AWidgetToDevice.m11() : 1;
        const double perPixel = std::max(1.0, std::round(ratio * FPerPixel)) / ratio;
        const QPointF origin = AWidgetToDevice.map(QPointF(0, 0));
        const double left = (std::ceil(origin.x() - 1e-6) - origin.x()) / ratio;
        const double top = (std::ceil(origin.y() - 1e-6) - origin.y()) / ratio;
        return QTransform(perPixel, 0, 0, perPixel, left, top);
    }
    // Enlarged by two or more, a text the picture still shows is drawn
    // again at the screen's own resolution over its box, as the text service
    // drew it at one, instead of as enlarged pixels.
    static void DrawAgain(QPainter& APainter, const TTextRun& ARun) {
        const QRect box = QtRect(ARun.Box);
        APainter.save();
        APainter.setClipRect(box, Qt::IntersectClip);
        APainter.fillRect(box, QtColor(ARun.Background));
        APainter.setFont(QtFont(ARun.Font));
        APainter.setPen(QtColor(ARun.Font.Color));
        APainter.drawText(box.left(), box.top() + APainter.fontMetrics().ascent(),
                          QString::fromStdString(ARun.Text));
        APainter.restore();
    }

    TImage& FImage;
    double FPerPixel = 1;
};

// A link label: a hand over it, and a click opens its target.
class TLinkWidget : public QLabel {
public:
    TLinkWidget(TLinkLabel& ALabel, QWidget* AParent) : QLabel(AParent), FLabel(ALabel) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* AEvent) override {
        if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()))
            FLabel.Open();
        QLabel::mouseReleaseEvent(AEvent);
    }

private:
    TLinkLabel& FLabel;
};

// The events a window of ours passes to its form.
template <class TBase> class TWindow : public TBase {
public:
    explicit TWindow(TForm& AForm) : FForm(AForm) {}

protected:
    bool event(QEvent* AEvent) override {
        // Tab is a key of the game's like any other, not a focus move, in a
        // window that takes keys itself.
        if (FForm.TakesKeys() && AEvent->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(AEvent);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
        }
        return TBase::event(AEvent);
    }
    void keyPressEvent(QKeyEvent* AEvent) override {
        if (FForm.TakesKeys())
            FForm.KeyDown(KeyOf(*AEvent));
        // Not marked as handled: Alt and F10 go on to the menu bar as usual.
        TBase::keyPressEvent(AEvent);
    }
    void closeEvent(QCloseEvent* AEvent) override {
        FForm.Closed();
        TBase::closeEvent(AEvent);
    }

    // A window of ours has one size, and is never left maximised or full
    // screen. On Wayland Qt draws the title bar itself, with a maximise
    // button it does not hide, and a compositor that maximises a window
    // sends it the screen's size, which the window must take: a window that
    // kept its fixed size would be dropped with a protocol error, and the
    // game with it. So the window lets go of its size when it is asked to
    // maximise, asks to be restored as soon as the compositor has maximised
    // it, and holds its size again once it is back.
    void showEvent(QShowEvent* AEvent) override {
        if (!FWatchingStates) {
            FWatchingStates = true;
            QObject::connect(this->windowHandle(), &QWindow::windowStateChanged, this,
                             [this](Qt::WindowState AState) { StateAskedFor(AState); });
        }
        TBase::showEvent(AEvent);
    }
    void changeEvent(QEvent* AEvent) override {
        TBase::changeEvent(AEvent);
        if (AEvent->type() == QEvent::WindowStateChange && Enlarged(this->windowState()))
            QTimer::singleShot(0, this, [this] { this->setWindowState(Qt::WindowNoState); });
    }
    void resizeEvent(QResizeEvent* AEvent) override {
        TBase::resizeEvent(AEvent);
        if (FHeldSize.isValid() && !Enlarged(this->windowState()) && AEvent->size() == FHeldSize) {
            this->setFixedSize(FHeldSize);
            FHeldSize = QSize();
        }
    }

private:
    static bool Enlarged(Qt::WindowStates AState) {
        return AState & (Qt::WindowMaximized | Qt::WindowFullScreen);
    }
    void StateAskedFor(Qt::WindowState AState) {
        const bool fixed = this->minimumSize() == this->maximumSize();
        if (!Enlarged(AState) || !fixed)
            return;
        FHeldSize = this->size();
        this->setMinimumSize(0, 0);
        this->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    TForm& FForm;
    bool FWatchingStates = false;
    QSize FHeldSize;
};

class TQtFormPeer : public TFormPeer, private TMenuBuilder {
public:
    explicit TQtFormPeer(TForm& AForm) : FForm(AForm) {
        if (AForm.Menu().empty()) {
            auto* dialog = new TWindow<QDialog>(AForm);
            FWindow.reset(dialog);
            FClient = dialog;
        } else {
            auto* main = new TWindow<QMainWindow>(AForm);
            FWindow.reset(main);
            FMenuBar = new QMenuBar(main);
            FMenuBar->setNativeMenuBar(false);
            FMenuBar->setFocusPolicy(Qt::NoFocus);
            main->setMenuBar(FMenuBar);
            FClient = new QWidget(main);
            FClient->setFocusPolicy(Qt::NoFocus);
            main->setCentralWidget(FClient);
            BuildMenu(FForm, *this);
        }
        BuildWindow();
        for (const auto& control : AForm.Controls())
            BuildControl(*control);
        SetClientSize(AForm.ClientWidth(), AForm.ClientHeight());
    }

    ~TQtFormPeer() override {
        // Destroying the window sends no close event, so none reaches a form
        // being destroyed.
        FWindow.reset();
    }

    void Show(TControl* AFocus) override {
        FWindow->show();
        Focus(AFocus);
    }
    void ShowModal(TControl* AFocus, std::function<void()> AWhenClosed) override {
        Focus(AFocus);
        const std::weak_ptr<bool> alive = FAlive;
        if (auto* dialog = qobject_cast<QDialog*>(FWindow.get()))
            dialog->exec();
        // The callback may destroy the form, and this with it.
        if (!alive.expired() && AWhenClosed)
            AWhenClosed();
    }
    void Close() override { FWindow->close(); }
    bool Visible() const override { return FWindow->isVisible(); }

    void SetClientSize(int AWidth, int AHeight) override {
        const int menu = FMenuBar ? FMenuBar->sizeHint().height() : 0;
        FWindow->setFixedSize(AWidth, AHeight + menu);
    }
    bool CanSetOuterSize() const override { return false; }
    void SetOuterSize(int AWidth, int AHeight) override {
        // Here the frame is the window manager's: the program's window is
        // the size below it.
        FWindow->setFixedSize(AWidth, AHeight);
        const int menu = FMenuBar ? FMenuBar->sizeHint().height() : 0;
        FForm.ClientResized(AWidth, AHeight - menu);
    }
    TRect BoundsRect() const override {
        const QRect r = FWindow->frameGeometry();
        return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    }
    void MoveTo(int ALeft, int ATop) override { FWindow->move(ALeft, ATop); }
    TRect WorkArea() const override {
        const QScreen* screen = FWindow->screen();
        const QRect r = screen ? screen->availableGeometry() : QRect();
        return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    }
    // Qt grows every widget by the screen's ratio, and counts in its pixels.
    double SystemScale() const override { return FWindow->devicePixelRatioF(); }
    double DevicePixelsPerSystemPixel() const override { return SystemScale(); }
    void SetPictureScale(int AScale) override {
        FPictureScale = AScale;
        for (const auto& [control, widget] : FWidgets)
            if (auto* image = dynamic_cast<TImageWidget*>(widget))
                image->SetPixelsPerPicturePixel(FormPixelsPerPicturePixel());
    }
    double FormPixelsPerPicturePixel() const override { return FPictureScale / SystemScale(); }

    void ControlChanged(TControl& AControl) override {
        auto found = FWidgets.find(&AControl);
        if (found == FWidgets.end())
            return;
        QWidget* widget = found->second;
        const TRect r = AControl.BoundsRect();
        widget->setGeometry(r.Left, r.Top, r.Width(), r.Height());
        if (AControl.ShowsCaption()) {
            if (auto* label = qobject_cast<QLabel*>(widget))
                label->setText(Text(AControl.Caption()));
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                button->setText(Text(AControl.Caption()));
        }
        if (AControl.Kind() == TControlKind::Image)
            widget->setAccessibleName(Text(AControl.Caption()));
        if (auto* link = dynamic_cast<TLinkLabel*>(&AControl)) {
            QPalette shown = widget->palette();
            shown.setColor(QPalette::WindowText, QtColor(link->ShownColor()));
            widget->setPalette(shown);
        }
    }
    void ShowPicture(TImage& AImage, const std::vector<TRect>& AChanged, bool AWhole) override {
        if (auto* widget = dynamic_cast<TImageWidget*>(Widget(AImage)))
            widget->Show(AChanged, AWhole);
    }

    QWidget* Window() const { return FWindow.get(); }
    QMenuBar* MenuBar() const { return FMenuBar; }
    QWidget* Widget(const TControl& AControl) const {
        auto found = FWidgets.find(&AControl);
        return found == FWidgets.end() ? nullptr : found->second;
    }
    QAction* Action(const TMenuItem& AItem) const {
        auto found = FActions.find(&AItem);
        return found == FActions.end() ? nullptr : found->second;
    }

private:
    void BuildWindow() {
        const TFormLayout& layout = FForm.Layout();
        FWindow->setWindowTitle(Text(layout.Caption));
        FWindow->setFont(QtFont(layout.Font));
        Qt::WindowFlags flags = (FMenuBar ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (layout.BorderIcons & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint;
        if (layout.BorderIcons & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        FWindow->setWindowFlags(flags);
        // A window that takes keys itself keeps them from its controls.
        FWindow->setFocusPolicy(FForm.TakesKeys() || FMenuBar ? Qt::StrongFocus : Qt::NoFocus);
    }

    void AddBarItem(TMenuItem& AItem) override { FMenuBar->addAction(Action(AItem, FMenuBar)); }
    void BeginDropDown(TMenuItem& ATitle) override {
        FDropDown = FMenuBar->addMenu(Text(ATitle.Caption()));
        FActions[&ATitle] = FDropDown->menuAction();
    }
    void AddItem(TMenuItem& AItem) override { FDropDown->addAction(Action(AItem, FDropDown)); }
    void AddSeparator(TMenuItem& ALine) override {
        QAction* line = FDropDown->addSeparator();
        FActions[&ALine] = line;
    }
    void EndDropDown(TMenuItem&) override { FDropDown = nullptr; }

    QAction* Action(TMenuItem& AItem, QObject* AParent) {
        auto* action = new QAction(Text(AItem.Caption()), AParent);
        QObject::connect(action, &QAction::triggered, [&AItem] { AItem.Click(); });
        FActions[&AItem] = action;
        return action;
    }

    QWidget* BuildWidget(TControl& AControl, QWidget* AParent) {
        const TControlLayout& layout = AControl.Layout();
        switch (layout.Kind) {
        case TControlKind::Panel: {
            auto* frame = new QFrame(AParent);
            frame->setFocusPolicy(Qt::NoFocus);
            if (layout.BevelOuter == TBevelCut::bvLowered) {
                frame->setFrameShape(QFrame::Panel);
                frame->setFrameShadow(QFrame::Sunken);
                frame->setLineWidth(layout.BevelWidth);
            }
            return frame;
        }
        case TControlKind::Image:
            if (layout.ShowsProgramIcon) {
                auto* icon = new QLabel(AParent);
                icon->setPixmap(QPixmap(kProgramIcon));
                return icon;
            }
            // Its scale comes with the form's first SetPictureScale.
            return new TImageWidget(static_cast<TImage&>(AControl), AParent);
        case TControlKind::StatusBar: {
            auto* bar = new QStatusBar(AParent);
            bar->setSizeGripEnabled(false);
            bar->setFocusPolicy(Qt::NoFocus);
            return bar;
        }
        case TControlKind::Label:
        case TControlKind::URLLabel: {
            QLabel* label = layout.Kind == TControlKind::URLLabel
                                ? new TLinkWidget(static_cast<TLinkLabel&>(AControl), AParent)
                                : new QLabel(AParent);
            label->setAlignment(layout.Alignment == TAlignment::taRightJustify
                                    ? Qt::AlignRight | Qt::AlignTop
                                    : Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case TControlKind::Button: {
            auto* button = new QPushButton(Text(layout.Caption), AParent);
            button->setDefault(layout.Default);
            button->setAutoDefault(layout.Default);
            auto& control = static_cast<TButton&>(AControl);
            QObject::connect(button, &QPushButton::clicked, [&control] { control.Click(); });
            return button;
        }
        case TControlKind::Memo: {
            auto* memo = new QPlainTextEdit(AParent);
            memo->setReadOnly(layout.ReadOnly);
            if (!layout.Ctl3D) {
                memo->setFrameShape(QFrame::Box);
                memo->setFrameShadow(QFrame::Plain);
            }
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QStringList lines;
            for (const std::string& line : layout.Lines)
                lines << Text(line);
            memo->setPlainText(lines.join('\n'));
            return memo;
        }
        }
        return new QWidget(AParent);
    }

    // AFont with the face the system draws its Chinese in.
    static QFont InChineseFace(QFont AFont) {
        const QString face =
            QRawFont::fromFont(AFont, QFontDatabase::SimplifiedChinese).familyName();
        if (!face.isEmpty())
            AFont.setFamily(face);
        return AFont;
    }

    void BuildControl(TControl& AControl) {
        QWidget* parent = AControl.Parent() ? FWidgets[AControl.Parent()] : FClient;
        QWidget* widget = BuildWidget(AControl, parent);
        widget->setObjectName(Text(AControl.Name()));
        if (!AControl.Layout().ParentFont)
            widget->setFont(QtFont(AControl.Font()));
        if (auto* memo = dynamic_cast<TMemo*>(&AControl); memo && memo->InChineseFace())
            widget->setFont(InChineseFace(widget->font()));
        if (AControl.Layout().TabOrder < 0 && AControl.Kind() != TControlKind::Memo)
            widget->setFocusPolicy(Qt::NoFocus);
        FWidgets[&AControl] = widget;
        ControlChanged(AControl);
        widget->setVisible(AControl.Visible());
    }

    void Focus(TControl* AFocus) {
        if (AFocus)
            FWidgets[AFocus]->setFocus();
        else
            FWindow->setFocus();
    }

    TForm& FForm;
    std::unique_ptr<QWidget> FWindow;
    // Gone with the peer: what a modal loop looks at once it returns.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    QMenuBar* FMenuBar = nullptr;
    int FPictureScale = 1;
    QMenu* FDropDown = nullptr; // while the menu bar is made
    QWidget* FClient = nullptr;
    std::map<const TControl*, QWidget*> FWidgets;
    std::map<const TMenuItem*, QAction*> FActions;
};

TQtFormPeer& PeerOf(const TForm& AForm) {
    return dynamic_cast<TQtFormPeer&>(AForm.Peer());
}

} // namespace

std::unique_ptr<TFormPeer> NewFormPeer(TForm& AForm) {
    return std::make_unique<TQtFormPeer>(AForm);
}

QWidget* NativeWindow(const TForm& AForm) {
    return PeerOf(AForm).Window();
}

QMenuBar* NativeMenuBar(const TForm& AForm) {
    return PeerOf(AForm).MenuBar();
}

QWidget* NativeControl(const TControl& AControl) {
    return PeerOf(AControl.Owner()).Widget(AControl);
}

QAction* NativeAction(const TForm& AForm, const TMenuItem& AItem) {
    return PeerOf(AForm).Action(AItem);
}
