// The about box as Qt shows it: a modal dialog whose button has the focus,
// Enter closes it, and a click on a link asks the desktop to open it.

#include "platform/Timer.h"
#include "platform/qt/QtForms.h"
#include "ui/UFormMain.h"
#include "ui/UnitFormAbout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace {

class Opener : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& AUrl) { opened.push_back(AUrl.toString()); }

public:
    std::vector<QString> opened;
};

class NativeAbout : public ::testing::Test {
protected:
    void SetUp() override {
        window = new TFormMain;
        FormMain = window;
        window->Show();
        QDesktopServices::setUrlHandler("https", &opener, "open");
        QDesktopServices::setUrlHandler("mailto", &opener, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        delete window;
        FormMain = nullptr;
    }
    void withBox(std::function<void(TFormAbout&, QDialog&)> AInside) {
        TTimer inside;
        inside.SetInterval(50);
        inside.SetOnTimer([&](TObject*) {
            inside.SetEnabled(false);
            auto* dialog = qobject_cast<QDialog*>(NativeWindow(*FormAbout));
            ASSERT_NE(dialog, nullptr);
            AInside(*FormAbout, *dialog);
            if (FormAbout && FormAbout->Visible())
                FormAbout->Close();
        });
        window->N9->Click();
    }

    TFormMain* window = nullptr;
    Opener opener;
};

TEST_F(NativeAbout, IsAModalDialogWithTheFocusOnItsButton) {
    withBox([](TFormAbout& box, QDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), "关于");
        EXPECT_EQ(dialog.size(), QSize(319, 245));
        EXPECT_EQ(dialog.focusWidget(), NativeControl(*box.Button1));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
        auto* label2 = qobject_cast<QLabel*>(NativeControl(*box.Label2));
        ASSERT_NE(label2, nullptr);
        EXPECT_EQ(label2->text(), "(Ver 2.6)");
        EXPECT_EQ(label2->x(), 127);
        EXPECT_EQ(NativeControl(*box.RzURLLabel4)->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(NativeControl(*box.Memo2)->isVisible());
    });
}

TEST_F(NativeAbout, EnterClosesIt) {
    withBox([](TFormAbout& box, QDialog& dialog) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        EXPECT_FALSE(box.Visible());
    });
}

TEST_F(NativeAbout, AClickedLinkOpensThroughTheDesktopAndTakesItsVisitedColour) {
    withBox([](TFormAbout& box, QDialog&) {
        QWidget* link = NativeControl(*box.RzURLLabel4);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(60, 60, 120));
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(NativeControl(*box.RzURLLabel1), Qt::LeftButton);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(130, 95, 70));
    });
    EXPECT_EQ(opener.opened,
              (std::vector<QString>{"https://kobblet.example.org/", "mailto:kobblet@example.org"}));
}

} // namespace

#include "NativeAboutTest.moc"
