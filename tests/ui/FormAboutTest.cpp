// The about box: its controls and texts, the version stamp, modality and the
// link labels.

#include "platform/ErrorHandler.h"
#include "tests/support/Well.h"
#include "ui/UFormMain.h"
#include "ui/UnitFormAbout.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        window = new TFormMain;
        FormMain = window;
        window->show();
        QDesktopServices::setUrlHandler("https", &opener, "open");
        QDesktopServices::setUrlHandler("mailto", &opener, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        delete window;
        FormMain = nullptr;
    }
    // Opens the box through the About command, runs AInside while it shows,
    // and closes it unless AInside did.
    void withBox(std::function<void(TFormAbout&)> AInside) {
        bool ran = false;
        QTimer::singleShot(50, [&] {
            ASSERT_NE(FormAbout, nullptr);
            AInside(*FormAbout);
            ran = true;
            if (FormAbout && FormAbout->isVisible())
                FormAbout->close();
        });
        window->N9->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(FormAbout, nullptr) << "the box is destroyed once closed";
    }

    TFormMain* window = nullptr;
    Opener opener;
};

TEST_F(AboutBox, ShowsTheVersionOfTheBuild) {
    withBox([](TFormAbout& box) {
        EXPECT_EQ(box.Label2->text(), "(Ver 2.6)");
        EXPECT_EQ(box.Label2->x(), 127) << "it grows to the right";
        EXPECT_TRUE(box.isModal());
    });
}

TEST_F(AboutBox, HoldsItsControlsWithTheirTexts) {
    withBox([](TFormAbout& box) {
        EXPECT_EQ(box.windowTitle(), "关于");
        EXPECT_EQ(box.size(), QSize(319, 245));
        EXPECT_EQ(box.Label5->text(), "主页:");
        EXPECT_EQ(box.Label5->x() + box.Label5->width(), 96) << "right-aligned at 96";
        EXPECT_EQ(box.Label6->text(), "邮箱:");
        EXPECT_EQ(box.Label6->geometry(), QRect(8, 114, 88, 13));
        EXPECT_EQ(box.Label1->text(), "Kobblet(简洁版)");
        EXPECT_TRUE(box.Label1->font().bold());
        EXPECT_EQ(box.Button1->text(), "关闭");
        EXPECT_EQ(box.Button1->geometry(), QRect(240, 216, 75, 25));
        EXPECT_EQ(box.Image1->geometry(), QRect(136, 8, 32, 32));
        EXPECT_EQ(box.RzURLLabel4->text(), "https://kobblet.example.org/");
        EXPECT_EQ(box.RzURLLabel4->URL(), "https://kobblet.example.org/");
        EXPECT_EQ(box.RzURLLabel1->text(), "kobblet@example.org");
        EXPECT_EQ(box.RzURLLabel1->URL(), "mailto:kobblet@example.org");
        EXPECT_TRUE(box.RzURLLabel4->font().underline());
        EXPECT_EQ(box.RzURLLabel4->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(box.Memo1->geometry(), QRect(51, 136, 246, 72));
        EXPECT_TRUE(box.Memo1->isVisible());
        EXPECT_FALSE(box.Memo2->isVisible());
        EXPECT_TRUE(box.Memo1->isReadOnly());
        EXPECT_EQ(box.Memo1->toPlainText().split('\n'),
                  (QStringList{"游戏控制：  ", "    ←、→       左右移动方块",
                               "    ↑、空格   方块变形", "    ↓               方块下落"}));
        EXPECT_EQ(box.Memo2->toPlainText().split('\n'),
                  (QStringList{"Game Control:  ", "  left, right key     move around the box",
                               "  up,Space key   block deformation",
                               "  down key          the whereabouts of the box", ""}));
        EXPECT_EQ(box.focusWidget(), box.Button1);
        EXPECT_TRUE(box.Button1->isDefault());
    });
}

TEST_F(AboutBox, EnterClosesIt) {
    withBox([](TFormAbout& box) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        EXPECT_FALSE(box.isVisible());
    });
}

TEST_F(AboutBox, TheGameGoesOnFallingBehindIt) {
    window->N2->trigger();
    DispGroup->SetInterval(20);
    const int row = DispGroup->Piece().FRow;
    withBox([&](TFormAbout&) {
        Spin(200);
        EXPECT_GT(DispGroup->Piece().FRow + DispGroup->Score(), row);
        EXPECT_TRUE(DispGroup->GetRunning()) << "neither paused nor resumed";
    });
}

TEST_F(AboutBox, ALinkOpensItsTargetAndShowsItWasVisitedUntilTheBoxCloses) {
    withBox([&](TFormAbout& box) {
        EXPECT_EQ(box.RzURLLabel4->ShownColor(), QColor(60, 60, 120));
        QTest::mouseClick(box.RzURLLabel4, Qt::LeftButton);
        QTest::mouseClick(box.RzURLLabel1, Qt::LeftButton);
        EXPECT_EQ(box.RzURLLabel4->ShownColor(), QColor(130, 95, 70));
        EXPECT_EQ(box.RzURLLabel1->ShownColor(), QColor(130, 95, 70));
    });
    EXPECT_EQ(opener.opened,
              (std::vector<QString>{"https://kobblet.example.org/", "mailto:kobblet@example.org"}));
    withBox([](TFormAbout& box) {
        EXPECT_EQ(box.RzURLLabel4->ShownColor(), QColor(60, 60, 120))
            << "a new showing is unvisited";
        EXPECT_FALSE(box.RzURLLabel4->Visited());
    });
}

TEST_F(AboutBox, ALinkLabelOpensNothingButWebAndMailTargets) {
    TRzURLLabel label;
    label.setText("file:///etc/passwd");
    EXPECT_FALSE(label.Open());
    label.setURL("calc.exe");
    EXPECT_FALSE(label.Open());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_FALSE(label.Visited());
    label.setURL("");
    label.setText("https://kobblet.example.org/");
    EXPECT_TRUE(label.Open()) << "a blank URL opens the caption";
}

} // namespace

#include "FormAboutTest.moc"
