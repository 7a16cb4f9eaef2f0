// The about box as Qt shows it: a modal dialog whose button has the focus,
// Enter closes it, and a click on a link asks the desktop to open it.

#include "platform/qt/QtForms.h"
#include "tests/support/Window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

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
        window = std::make_unique<MainWindow>();
        window->Show();
        QDesktopServices::setUrlHandler("https", &opener, "open");
        QDesktopServices::setUrlHandler("mailto", &opener, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        window.reset();
    }
    // The shared about-box fixture, with the box's native dialog.
    void withBox(const std::function<void(AboutBox&, QDialog&)>& AInside) {
        WithAboutBox(*window, [&](AboutBox& ABox) {
            auto* dialog = qobject_cast<QDialog*>(NativeWindow(ABox));
            ASSERT_NE(dialog, nullptr);
            AInside(ABox, *dialog);
        });
    }

    std::unique_ptr<MainWindow> window;
    Opener opener;
};

TEST_F(NativeAbout, IsAModalDialogWithTheFocusOnItsButton) {
    withBox([](AboutBox& box, QDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), "关于");
        EXPECT_EQ(dialog.size(), QSize(box.ClientWidth(), box.ClientHeight()));
        EXPECT_EQ(dialog.focusWidget(), NativeControl(box.CloseButton()));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
        auto* label2 = qobject_cast<QLabel*>(NativeControl(box.Version()));
        ASSERT_NE(label2, nullptr);
        EXPECT_EQ(label2->text(), "(Ver 2.6)");
        EXPECT_EQ(label2->x(), box.Version().Left());
        EXPECT_EQ(NativeControl(box.HomePageLink())->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(NativeControl(box.KeyHelpInEnglish())->isVisible());
    });
}

TEST_F(NativeAbout, EnterClosesIt) {
    withBox([](AboutBox& box, QDialog& dialog) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        EXPECT_FALSE(box.Visible());
    });
}

TEST_F(NativeAbout, AClickedLinkOpensThroughTheDesktopAndTakesItsVisitedColour) {
    withBox([](AboutBox& box, QDialog&) {
        QWidget* link = NativeControl(box.HomePageLink());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(60, 60, 120));
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(NativeControl(box.MailLink()), Qt::LeftButton);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(130, 95, 70));
    });
    EXPECT_EQ(opener.opened,
              (std::vector<QString>{"https://kobblet.example.org/", "mailto:kobblet@example.org"}));
}

// The key help's arrows are full-size glyphs, not the thin half-width ones
// of the form's Latin face (↑ 2 x 7 pixels of ink, ← 7 x 2): ↑ and ↓ at
// least 3 wide and 9 tall, ← and → a head at least 3 tall on a shaft at
// least 7 long (a face's ← is wide and short: 8 x 5 in the Chinese one).
TEST_F(NativeAbout, TheKeyHelpsArrowsAreFullSize) {
    withBox([](AboutBox& box, QDialog&) {
        auto* memo = qobject_cast<QPlainTextEdit*>(NativeControl(box.KeyHelp()));
        ASSERT_NE(memo, nullptr);
        const QImage shown = memo->viewport()->grab().toImage();
        const QString text = memo->toPlainText();
        int arrows = 0;
        for (int at = 0; at < text.size(); ++at) {
            const QChar c = text[at];
            if (c.unicode() < 0x2190 || c.unicode() > 0x2193)
                continue;
            ++arrows;
            QTextCursor cursor(memo->document());
            cursor.setPosition(at);
            const QRect before = memo->cursorRect(cursor);
            cursor.setPosition(at + 1);
            const QRect cell(before.topLeft(),
                             QPoint(memo->cursorRect(cursor).left(), before.bottom()));
            QRect ink;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x < cell.right() + 1; ++x)
                    if (qGray(shown.pixel(x, y)) < 240) // visibly darker than the box
                        ink |= QRect(x, y, 1, 1);
            const bool upright = c == QChar(0x2191) || c == QChar(0x2193);
            const int along = upright ? ink.height() : ink.width();
            const int across = upright ? ink.width() : ink.height();
            EXPECT_GE(along, upright ? 9 : 7)
                << QString(c).toStdString() << " ink " << ink.width() << " x " << ink.height();
            EXPECT_GE(across, 3) << QString(c).toStdString() << " ink " << ink.width() << " x "
                                 << ink.height();
        }
        EXPECT_EQ(arrows, 4);
    });
}

// Every object the box makes goes with it: after fifty showings the objects
// of each kind under the application, and its widgets, are what they were
// after the first.
std::map<std::string, int> Census() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::map<std::string, int> kinds;
    for (QObject* object : qApp->findChildren<QObject*>())
        ++kinds[object->metaObject()->className()];
    for (QWidget* widget : QApplication::allWidgets())
        ++kinds[std::string("widget ") + widget->metaObject()->className()];
    return kinds;
}

TEST_F(NativeAbout, ShowingItAgainKeepsNothingOfTheBoxBefore) {
    withBox([](AboutBox&, QDialog&) {});
    const std::map<std::string, int> first = Census();
    for (int i = 0; i < 50; ++i)
        withBox([](AboutBox&, QDialog&) {});
    const std::map<std::string, int> after = Census();
    for (const auto& [kind, count] : after)
        EXPECT_EQ(count, first.count(kind) ? first.at(kind) : 0) << kind;
    EXPECT_EQ(after.size(), first.size());
}

// The style keeps what it has drawn (a push button's bevel, a window's
// icon) under keys made from the widget's palette and icon: each showing
// must draw under the keys of the one before, or every box adds entries.
TEST_F(NativeAbout, EachShowingDrawsUnderTheStyleKeysOfTheOneBefore) {
    auto keys = [](AboutBox& ABox, QDialog& ADialog) {
        return std::pair(NativeControl(ABox.CloseButton())->palette().cacheKey(),
                         ADialog.windowIcon().cacheKey());
    };
    std::pair<qint64, qint64> first, second;
    withBox([&](AboutBox& box, QDialog& dialog) { first = keys(box, dialog); });
    withBox([&](AboutBox& box, QDialog& dialog) { second = keys(box, dialog); });
    EXPECT_EQ(second.first, first.first) << "the close button's palette";
    EXPECT_EQ(second.second, first.second) << "the window's icon";
}

} // namespace

#include "NativeAboutTest.moc"
