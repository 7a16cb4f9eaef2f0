// The about box: its controls and texts, the version stamp, modality and the
// link labels.

#include "generated/Version.h"
#include "platform/Text.h"
#include "tests/support/EventLoop.h"
#include "tests/support/NeedsAPage.h"
#include "tests/support/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// In the browser, its windows are parts of a page.
KOBBLET_NEEDS_A_PAGE("AboutBox*");

// Each test gets a fresh, shown main window and a link opener that records the URL and reports
// success, so nothing reaches a real browser or mail program. Most tests then work on the box
// inside withBox, while it is showing; the last two build a box directly and never show it. State
// that must outlive a box, such as the list of opened links, is kept in the fixture and can be
// read after withBox returns.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->Show();
        // The opener holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture goes.
        seam::OpenLinksWith([this](const std::string& AURL) {
            opened.push_back(AURL);
            return true;
        });
    }
    void TearDown() override {
        seam::OpenLinksWith(nullptr);
        window.reset();
    }
    void withBox(const std::function<void(AboutBox&)>& AInside) { WithAboutBox(*window, AInside); }
    // The game belongs to the window, so this reference holds only as long as the window does.
    Game& game() { return MainWindowAccess::GameOf(*window); }

    std::unique_ptr<MainWindow> window;
    std::vector<std::string> opened;
};

TEST_F(AboutBoxTest, ShowsTheVersionOfTheBuild) {
    withBox([](AboutBox& box) {
        // The expected text is built from the generated version constant, so a new version needs
        // no change here: 2.6 would give "(Ver 2.6)".
        EXPECT_EQ(box.Version().Caption(), std::string("(Ver ") + kVersion + ")");
        EXPECT_EQ(box.Version().Left(), box.Version().Layout().Left)
            << "it grows to the right of its stored place";
        EXPECT_TRUE(box.Visible());
    });
}

TEST_F(AboutBoxTest, HoldsItsControlsWithTheirTexts) {
    withBox([](AboutBox& box) {
        EXPECT_EQ(box.Caption(), "关于");
        EXPECT_EQ(box.HomePageCaption().Caption(), "主页:");
        EXPECT_EQ(box.MailCaption().Caption(), "邮箱:");
        EXPECT_EQ(box.Title().Caption(), "Kobblet(简洁版)");
        EXPECT_TRUE(box.Title().Font().Bold);
        EXPECT_EQ(box.CloseButton().Caption(), "关闭");
        EXPECT_EQ(box.HomePageLink().Caption(), "https://kobblet.example.org/");
        EXPECT_EQ(box.HomePageLink().URL(), "https://kobblet.example.org/");
        // The mail label shows the bare address, while its URL carries the mailto: scheme.
        EXPECT_EQ(box.MailLink().Caption(), "kobblet@example.org");
        EXPECT_EQ(box.MailLink().URL(), "mailto:kobblet@example.org");
        EXPECT_TRUE(box.HomePageLink().Font().Underline);
        EXPECT_EQ(box.HomePageLink().Font().Name, "Verdana");
        EXPECT_TRUE(box.KeyHelp().Visible());
        EXPECT_FALSE(box.KeyHelpInEnglish().Visible());
        EXPECT_TRUE(box.KeyHelp().Layout().ReadOnly);
        EXPECT_EQ(
            box.KeyHelp().Lines(),
            (std::vector<std::string>{"游戏控制：  ", "    ←、→       左右移动方块",
                                      "    ↑、空格   方块变形", "    ↓               方块下落"}));
        // The English help is checked although it is hidden, down to the empty line that ends it.
        EXPECT_EQ(box.KeyHelpInEnglish().Lines(),
                  (std::vector<std::string>{
                      "Game Control:  ", "  left, right key     move around the box",
                      "  up,Space key   block deformation",
                      "  down key          the whereabouts of the box", ""}));
        // Addresses are compared, so it must be this very button and not one that looks like it.
        EXPECT_EQ(box.FirstTabStop(), &box.CloseButton()) << "the button has the focus";
        EXPECT_TRUE(box.CloseButton().Layout().Default);
    });
}

// As a player sees it: every control it shows lies inside it and on no
// other, each caption on its link's row and to its left, the two captions
// ending in one column, the button in the bottom right corner.
TEST_F(AboutBoxTest, ItsControlsLieInsideItOnNoOtherEachCaptionBeforeItsLink) {
    withBox([](AboutBox& box) {
        const TRect inside = Rect(0, 0, box.ClientWidth(), box.ClientHeight());
        std::vector<const TControl*> shown;
        // Hidden controls are left out: the English key help may share its place with a visible
        // control without failing the test.
        for (const auto& control : box.Controls())
            if (control->Visible())
                shown.push_back(control.get());
        for (const TControl* control : shown) {
            EXPECT_TRUE(inside.Contains(control->BoundsRect())) << control->Name();
            // A control always overlaps itself, so that pair is let through; every other pair is
            // tried in both orders.
            for (const TControl* other : shown)
                EXPECT_TRUE(other == control ||
                            !control->BoundsRect().Overlaps(other->BoundsRect()))
                    << control->Name() << " and " << other->Name();
        }
        const std::pair<TControl*, TControl*> rows[] = {
            {&box.HomePageCaption(), &box.HomePageLink()}, {&box.MailCaption(), &box.MailLink()}};
        for (const auto& [caption, link] : rows) {
            // Touching is allowed: a caption that ends at 96 may have a link that starts at 96.
            EXPECT_LE(caption->BoundsRect().Right, link->Left()) << caption->Caption();
            // Together with the next check this says that the two vertical spans meet. A caption
            // from 114 to 127 and a link from 113 to 126 pass, since 114 < 126 and 113 < 127; a
            // link that starts at 127 fails.
            EXPECT_LT(caption->Top(), link->BoundsRect().Bottom) << caption->Caption();
            EXPECT_LT(link->Top(), caption->BoundsRect().Bottom) << caption->Caption();
        }
        EXPECT_EQ(box.HomePageCaption().BoundsRect().Right, box.MailCaption().BoundsRect().Right);
        const TRect button = box.CloseButton().BoundsRect();
        for (const TControl* control : shown) {
            if (control != &box.CloseButton()) {
                // One of the two is enough. With the button at (240, 216), a control at (250, 210)
                // passes because it starts higher; one at (250, 220) fails.
                EXPECT_TRUE(control->Left() < button.Left || control->Top() < button.Top)
                    << control->Name() << " lies below and right of the button";
            }
        }
    });
}

// A link label shows its whole caption: it is as wide as its text measures
// in its own face, from its stored place, and it lies inside the box.
TEST_F(AboutBoxTest, ALinkLabelIsAsWideAsItsTextAndLiesInsideTheBox) {
    withBox([](AboutBox& box) {
        // Only Left and Top of these rectangles are read; the zeros are fillers, as the width
        // depends on the font.
        const std::pair<TLinkLabel*, TRect> links[] = {{&box.HomePageLink(), Rect(101, 89, 0, 0)},
                                                       {&box.MailLink(), Rect(100, 113, 0, 0)}};
        for (const auto& [link, stored] : links) {
            // The text is measured when the test runs, in the label's own font, because a fixed
            // width would hold only for one system's fonts.
            const int text = MeasureTextWidth(link->Font(), link->Caption());
            EXPECT_GE(link->Width(), text) << link->Caption();
            EXPECT_EQ(link->Left(), stored.Left) << link->Caption();
            EXPECT_EQ(link->Top(), stored.Top) << link->Caption();
            EXPECT_LE(link->BoundsRect().Right, box.ClientWidth()) << link->Caption();
            EXPECT_LE(link->BoundsRect().Bottom, box.ClientHeight()) << link->Caption();
        }
    });
}

TEST_F(AboutBoxTest, TheButtonClosesIt) {
    withBox([](AboutBox& box) {
        box.CloseButton().Click();
        // The box is hidden by the click but still exists here, so it can be asked.
        EXPECT_FALSE(box.Visible());
    });
}

TEST_F(AboutBoxTest, TheGameGoesOnFallingBehindIt) {
    window->Start();
    // A short interval lets the piece fall within the time the test is ready to wait.
    MainWindowAccess::Play(*window, [](Game& AGame) { AGame.SetInterval(20); });
    // The row is read before the box opens, so that any later progress counts.
    const int row = game().CurrentPiece().Row;
    withBox([&](AboutBox&) {
        // The row goes back to the top when a new piece comes, so the score is added to let points
        // count as progress too.
        EXPECT_TRUE(SpinUntil([&] { return game().CurrentPiece().Row + game().Score() > row; }));
        EXPECT_TRUE(game().Running()) << "neither paused nor resumed";
    });
}

TEST_F(AboutBoxTest, ALinkOpensItsTargetAndShowsItWasVisitedUntilTheBoxCloses) {
    withBox([&](AboutBox& box) {
        EXPECT_EQ(box.HomePageLink().ShownColor(), RGB(60, 60, 120));
        // Open returns true because the recorder does, and that success is what turns the label to
        // its visited colour.
        EXPECT_TRUE(box.HomePageLink().Open());
        EXPECT_TRUE(box.MailLink().Open());
        EXPECT_EQ(box.HomePageLink().ShownColor(), RGB(130, 95, 70));
        EXPECT_EQ(box.MailLink().ShownColor(), RGB(130, 95, 70));
    });
    // The whole list is compared, so each target must have been opened once, in the order of the
    // calls.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kobblet.example.org/",
                                                "mailto:kobblet@example.org"}));
    withBox([](AboutBox& box) {
        EXPECT_EQ(box.HomePageLink().ShownColor(), RGB(60, 60, 120))
            << "a new showing is unvisited";
        EXPECT_FALSE(box.HomePageLink().Visited());
    });
}

TEST_F(AboutBoxTest, ALinkLabelOpensNothingButWebAndMailTargets) {
    // The box is local to the test, so it is destroyed before TearDown destroys the window it was
    // given.
    AboutBox box(window.get());
    TLinkLabel& label = box.HomePageLink();
    label.SetURL("file:///etc/passwd");
    EXPECT_FALSE(label.Open());
    // This one has no scheme at all, where the one before has a scheme that is not accepted.
    label.SetURL("calc.exe");
    EXPECT_FALSE(label.Open());
    // The recorder would have noted any call, so both targets were turned down before reaching the
    // opener.
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(label.Visited());
    label.SetURL("");
    EXPECT_TRUE(label.Open()) << "a blank URL opens the caption";
    // SetURL leaves the caption alone, so the home page address is still there to be opened. It is
    // the only entry, as the refused targets left none.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kobblet.example.org/"}));
}

TEST_F(AboutBoxTest, ALinkTheSystemCannotOpenKeepsItsColour) {
    // This replaces the recorder from SetUp; TearDown removes whichever opener is set.
    seam::OpenLinksWith([](const std::string&) { return false; });
    AboutBox box(window.get());
    EXPECT_FALSE(box.HomePageLink().Open());
    // A label counts as visited only after a successful opening, so a failure must leave the first
    // colour.
    EXPECT_EQ(box.HomePageLink().ShownColor(), RGB(60, 60, 120));
}

} // namespace
