// The about box: its controls and texts, the version stamp, modality and the
// link labels.

#include "platform/Timer.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Well.h"
#include "ui/UFormMain.h"
#include "ui/UnitFormAbout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test creates the main window, publishes it in the global FormMain and records opened links
// instead of following them. Because the About command does not return until the box is closed,
// withBox lets a timer run the checks from inside that call. The two tests that need no showing
// build the box themselves.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        window = new TFormMain;
        FormMain = window;
        window->Show();
        seam::OpenLinksWith([this](const std::string& AURL) {
            opened.push_back(AURL);
            return true;
        });
    }
    void TearDown() override {
        // The recorder refers to this fixture, so it is removed before anything is torn down.
        seam::OpenLinksWith(nullptr);
        delete window;
        FormMain = nullptr;
    }
    // Opens the box through the About command, runs AInside while it shows,
    // and closes it unless AInside did.
    void withBox(std::function<void(TFormAbout&)> AInside) {
        bool ran = false;
        // The timer and the flag are locals used by reference; that holds because the click below
        // returns only when the box has closed.
        TTimer inside;
        inside.SetInterval(50);
        inside.SetOnTimer([&](TObject*) {
            // Switched off first, so that the checks run once. A body that runs the event loop
            // itself, such as one spinning for 200 ms, would otherwise be entered again after 50
            // ms.
            inside.SetEnabled(false);
            // A failure here leaves only the timer's handler; ran then stays false and is reported
            // after the click.
            ASSERT_NE(FormAbout, nullptr);
            AInside(*FormAbout);
            ran = true;
            // The body may have closed the box already, so both the pointer and the visibility are
            // looked at before closing.
            if (FormAbout && FormAbout->Visible())
                FormAbout->Close();
        });
        window->N9->Click();
        EXPECT_TRUE(ran);
        EXPECT_EQ(FormAbout, nullptr) << "the box is destroyed once closed";
    }

    TFormMain* window = nullptr;
    std::vector<std::string> opened;
};

TEST_F(AboutBox, ShowsTheVersionOfTheBuild) {
    withBox([](TFormAbout& box) {
        EXPECT_EQ(box.Label2->Caption(), "(Ver 2.6)");
        // The left edge is fixed, so a longer version text can only extend to the right.
        EXPECT_EQ(box.Label2->Left(), 127) << "it grows to the right";
        EXPECT_TRUE(box.Visible());
    });
}

TEST_F(AboutBox, HoldsItsControlsWithTheirTexts) {
    withBox([](TFormAbout& box) {
        EXPECT_EQ(box.Caption(), "关于");
        EXPECT_EQ(box.ClientWidth(), 319);
        EXPECT_EQ(box.ClientHeight(), 245);
        EXPECT_EQ(box.Label5->Caption(), "主页:");
        // The sum is checked, not the width, which follows the text. It is the same right edge as
        // that of the label below, whose rectangle runs from 8 to 96.
        EXPECT_EQ(box.Label5->Left() + box.Label5->Width(), 96) << "right-aligned at 96";
        EXPECT_EQ(box.Label6->Caption(), "邮箱:");
        EXPECT_EQ(box.Label6->BoundsRect(), Rect(8, 114, 96, 127));
        EXPECT_EQ(box.Label1->Caption(), "Kobblet(简洁版)");
        EXPECT_TRUE(box.Label1->Font().Bold);
        EXPECT_EQ(box.Button1->Caption(), "关闭");
        // The button is 75 by 25 and leaves 4 pixels to the right (319 - 315) and 4 below (245 -
        // 241).
        EXPECT_EQ(box.Button1->BoundsRect(), Rect(240, 216, 315, 241));
        EXPECT_EQ(box.Image1->BoundsRect(), Rect(136, 8, 168, 40));
        EXPECT_EQ(box.RzURLLabel4->Caption(), "https://kobblet.example.org/");
        EXPECT_EQ(box.RzURLLabel4->URL(), "https://kobblet.example.org/");
        EXPECT_EQ(box.RzURLLabel1->Caption(), "kobblet@example.org");
        EXPECT_EQ(box.RzURLLabel1->URL(), "mailto:kobblet@example.org");
        EXPECT_TRUE(box.RzURLLabel4->Font().Underline);
        EXPECT_EQ(box.RzURLLabel4->Font().Name, "Verdana");
        // The memo ends at 208, which leaves 8 pixels above the button's top at 216.
        EXPECT_EQ(box.Memo1->BoundsRect(), Rect(51, 136, 297, 208));
        EXPECT_TRUE(box.Memo1->Visible());
        EXPECT_FALSE(box.Memo2->Visible());
        EXPECT_TRUE(box.Memo1->Layout().ReadOnly);
        EXPECT_EQ(
            box.Memo1->Lines(),
            (std::vector<std::string>{"游戏控制：  ", "    ←、→       左右移动方块",
                                      "    ↑、空格   方块变形", "    ↓               方块下落"}));
        EXPECT_EQ(box.Memo2->Lines(),
                  (std::vector<std::string>{
                      "Game Control:  ", "  left, right key     move around the box",
                      "  up,Space key   block deformation",
                      "  down key          the whereabouts of the box", ""}));
        EXPECT_EQ(box.FirstTabStop(), box.Button1) << "the button has the focus";
        EXPECT_TRUE(box.Button1->Layout().Default);
    });
}

TEST_F(AboutBox, TheButtonClosesIt) {
    withBox([](TFormAbout& box) {
        box.Button1->Click();
        // The click only hides the box while the handler runs; withBox then finds it invisible and
        // does not close it twice.
        EXPECT_FALSE(box.Visible());
    });
}

TEST_F(AboutBox, TheGameGoesOnFallingBehindIt) {
    // The game has to be started first, as DispGroup is used on the next line.
    window->N2->Click();
    DispGroup->SetInterval(20);
    const int row = DispGroup->Piece().FRow;
    withBox([&](TFormAbout&) {
        // At 20 ms a tick this leaves room for about ten ticks, well above the one that is needed.
        Spin(200);
        // A new piece starts at the top again, so the score is added to the row and points count
        // as progress as well.
        EXPECT_GT(DispGroup->Piece().FRow + DispGroup->Score(), row);
        EXPECT_TRUE(DispGroup->GetRunning()) << "neither paused nor resumed";
    });
}

TEST_F(AboutBox, ALinkOpensItsTargetAndShowsItWasVisitedUntilTheBoxCloses) {
    withBox([&](TFormAbout& box) {
        EXPECT_EQ(box.RzURLLabel4->ShownColor(), RGB(60, 60, 120));
        EXPECT_TRUE(box.RzURLLabel4->Open());
        EXPECT_TRUE(box.RzURLLabel1->Open());
        EXPECT_EQ(box.RzURLLabel4->ShownColor(), RGB(130, 95, 70));
        EXPECT_EQ(box.RzURLLabel1->ShownColor(), RGB(130, 95, 70));
    });
    // Read after the box is gone: the list lives in the fixture, and its order is that of the two
    // calls.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kobblet.example.org/",
                                                "mailto:kobblet@example.org"}));
    // The second box is a new object, so nothing of the first one's visited state may carry over.
    withBox([](TFormAbout& box) {
        EXPECT_EQ(box.RzURLLabel4->ShownColor(), RGB(60, 60, 120)) << "a new showing is unvisited";
        EXPECT_FALSE(box.RzURLLabel4->Visited());
    });
}

TEST_F(AboutBox, ALinkLabelOpensNothingButWebAndMailTargets) {
    // Built on the stack with the window as its argument, and destroyed before TearDown deletes
    // that window.
    TFormAbout box(window);
    TRzURLLabel& label = *box.RzURLLabel4;
    label.SetURL("file:///etc/passwd");
    EXPECT_FALSE(label.Open());
    label.SetURL("calc.exe");
    EXPECT_FALSE(label.Open());
    // Neither target got as far as the recorder, which notes every call.
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(label.Visited());
    label.SetURL("");
    EXPECT_TRUE(label.Open()) << "a blank URL opens the caption";
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kobblet.example.org/"}));
}

TEST_F(AboutBox, ALinkTheSystemCannotOpenKeepsItsColour) {
    // An opener that reports failure takes the recorder's place; the label must then stay
    // unvisited.
    seam::OpenLinksWith([](const std::string&) { return false; });
    TFormAbout box(window);
    EXPECT_FALSE(box.RzURLLabel4->Open());
    EXPECT_EQ(box.RzURLLabel4->ShownColor(), RGB(60, 60, 120));
}

} // namespace
