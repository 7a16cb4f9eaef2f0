// The about box: its controls and texts, the version stamp, modality and the
// link labels.

#include "platform/Text.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->Show();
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
    Game& game() { return MainWindowAccess::GameOf(*window); }

    std::unique_ptr<MainWindow> window;
    std::vector<std::string> opened;
};

TEST_F(AboutBoxTest, ShowsTheVersionOfTheBuild) {
    withBox([](AboutBox& box) {
        EXPECT_EQ(box.Version().Caption(), "(Ver 2.6)");
        EXPECT_EQ(box.Version().Left(), 127) << "it grows to the right";
        EXPECT_TRUE(box.Visible());
    });
}

TEST_F(AboutBoxTest, HoldsItsControlsWithTheirTexts) {
    withBox([](AboutBox& box) {
        EXPECT_EQ(box.Caption(), "关于");
        EXPECT_EQ(box.ClientWidth(), 319);
        EXPECT_EQ(box.ClientHeight(), 245);
        EXPECT_EQ(box.HomePageCaption().Caption(), "主页:");
        EXPECT_EQ(box.HomePageCaption().Left() + box.HomePageCaption().Width(), 96)
            << "right-aligned at 96";
        EXPECT_EQ(box.MailCaption().Caption(), "邮箱:");
        EXPECT_EQ(box.MailCaption().BoundsRect(), Rect(8, 114, 96, 127));
        EXPECT_EQ(box.Title().Caption(), "Kobblet(简洁版)");
        EXPECT_TRUE(box.Title().Font().Bold);
        EXPECT_EQ(box.CloseButton().Caption(), "关闭");
        EXPECT_EQ(box.CloseButton().BoundsRect(), Rect(240, 216, 315, 241));
        EXPECT_EQ(box.Icon().BoundsRect(), Rect(136, 8, 168, 40));
        EXPECT_EQ(box.HomePageLink().Caption(), "https://kobblet.example.org/");
        EXPECT_EQ(box.HomePageLink().URL(), "https://kobblet.example.org/");
        EXPECT_EQ(box.MailLink().Caption(), "kobblet@example.org");
        EXPECT_EQ(box.MailLink().URL(), "mailto:kobblet@example.org");
        EXPECT_TRUE(box.HomePageLink().Font().Underline);
        EXPECT_EQ(box.HomePageLink().Font().Name, "Verdana");
        EXPECT_EQ(box.KeyHelp().BoundsRect(), Rect(51, 136, 297, 208));
        EXPECT_TRUE(box.KeyHelp().Visible());
        EXPECT_FALSE(box.KeyHelpInEnglish().Visible());
        EXPECT_TRUE(box.KeyHelp().Layout().ReadOnly);
        EXPECT_EQ(
            box.KeyHelp().Lines(),
            (std::vector<std::string>{"游戏控制：  ", "    ←、→       左右移动方块",
                                      "    ↑、空格   方块变形", "    ↓               方块下落"}));
        EXPECT_EQ(box.KeyHelpInEnglish().Lines(),
                  (std::vector<std::string>{
                      "Game Control:  ", "  left, right key     move around the box",
                      "  up,Space key   block deformation",
                      "  down key          the whereabouts of the box", ""}));
        EXPECT_EQ(box.FirstTabStop(), &box.CloseButton()) << "the button has the focus";
        EXPECT_TRUE(box.CloseButton().Layout().Default);
    });
}

// A link label shows its whole caption: it is as wide as its text measures
// in its own face, from its stored place, and it lies inside the box.
TEST_F(AboutBoxTest, ALinkLabelIsAsWideAsItsTextAndLiesInsideTheBox) {
    withBox([](AboutBox& box) {
        const std::pair<TLinkLabel*, TRect> links[] = {{&box.HomePageLink(), Rect(101, 89, 0, 0)},
                                                       {&box.MailLink(), Rect(100, 113, 0, 0)}};
        for (const auto& [link, stored] : links) {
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
        EXPECT_FALSE(box.Visible());
    });
}

TEST_F(AboutBoxTest, TheGameGoesOnFallingBehindIt) {
    window->Start();
    MainWindowAccess::Play(*window, [](Game& AGame) { AGame.SetInterval(20); });
    const int row = game().CurrentPiece().Row;
    withBox([&](AboutBox&) {
        Spin(200);
        EXPECT_GT(game().CurrentPiece().Row + game().Score(), row);
        EXPECT_TRUE(game().Running()) << "neither paused nor resumed";
    });
}

TEST_F(AboutBoxTest, ALinkOpensItsTargetAndShowsItWasVisitedUntilTheBoxCloses) {
    withBox([&](AboutBox& box) {
        EXPECT_EQ(box.HomePageLink().ShownColor(), RGB(60, 60, 120));
        EXPECT_TRUE(box.HomePageLink().Open());
        EXPECT_TRUE(box.MailLink().Open());
        EXPECT_EQ(box.HomePageLink().ShownColor(), RGB(130, 95, 70));
        EXPECT_EQ(box.MailLink().ShownColor(), RGB(130, 95, 70));
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kobblet.example.org/",
                                                "mailto:kobblet@example.org"}));
    withBox([](AboutBox& box) {
        EXPECT_EQ(box.HomePageLink().ShownColor(), RGB(60, 60, 120))
            << "a new showing is unvisited";
        EXPECT_FALSE(box.HomePageLink().Visited());
    });
}

TEST_F(AboutBoxTest, ALinkLabelOpensNothingButWebAndMailTargets) {
    AboutBox box(window.get());
    TLinkLabel& label = box.HomePageLink();
    label.SetURL("file:///etc/passwd");
    EXPECT_FALSE(label.Open());
    label.SetURL("calc.exe");
    EXPECT_FALSE(label.Open());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(label.Visited());
    label.SetURL("");
    EXPECT_TRUE(label.Open()) << "a blank URL opens the caption";
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kobblet.example.org/"}));
}

TEST_F(AboutBoxTest, ALinkTheSystemCannotOpenKeepsItsColour) {
    seam::OpenLinksWith([](const std::string&) { return false; });
    AboutBox box(window.get());
    EXPECT_FALSE(box.HomePageLink().Open());
    EXPECT_EQ(box.HomePageLink().ShownColor(), RGB(60, 60, 120));
}

} // namespace
