// The desktop's scale rule: how many device pixels a scene pixel takes at
// every system scale on the screens players have, and where windows go.

#include "platform/Scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

// The main window at scale 1: the scene, and the frame, title bar, menu bar,
// status bar and bevel around it.
constexpr TSize kScene{256, 336};
constexpr TSize kRest{8, 70};

struct TScreenCase {
    double SystemScale;
    TSize Screen; // device pixels
    int Expected;
};

std::ostream& operator<<(std::ostream& AOut, const TScreenCase& ACase) {
    return AOut << ACase.SystemScale << " on " << ACase.Screen.Width << "x" << ACase.Screen.Height;
}

// A screen's work area: the screen less a taskbar of 40 system pixels.
TSize WorkArea(const TScreenCase& ACase) {
    return {ACase.Screen.Width, ACase.Screen.Height - int(std::lround(40 * ACase.SystemScale))};
}

class SceneScaleOnScreens : public testing::TestWithParam<TScreenCase> {};

TEST_P(SceneScaleOnScreens, IsTheNearestWholeScaleThatFits) {
    const TScreenCase& screen = GetParam();
    const int n = DesktopSceneScale(screen.SystemScale, kScene, kRest, WorkArea(screen));
    EXPECT_EQ(n, screen.Expected);
    // The window it gives lies within the work area.
    const double height = kScene.Height * n + kRest.Height * screen.SystemScale;
    EXPECT_LE(height, WorkArea(screen).Height);
}

TEST_P(SceneScaleOnScreens, GrowsTheSceneWithTheChromeWhereItFits) {
    const TScreenCase& screen = GetParam();
    const int n = DesktopSceneScale(screen.SystemScale, kScene, kRest, WorkArea(screen));
    const int unbounded = DesktopSceneScale(screen.SystemScale, kScene, kRest, {100000, 100000});
    if (n != unbounded)
        return; // lowered to fit
    // The scene beside what the system's chrome implies for it.
    const double ratio = kScene.Width * n / (kScene.Width * screen.SystemScale);
    EXPECT_GE(ratio, 0.8);
    EXPECT_LE(ratio, 1.34);
}

constexpr TSize kFullHd{1920, 1080}, kLaptop{1366, 768}, kSmall{1280, 720};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Desktops, SceneScaleOnScreens, testing::Values(
    TScreenCase{1,    kFullHd, 1}, TScreenCase{1,    kLaptop, 1}, TScreenCase{1,    kSmall, 1},
    TScreenCase{1.25, kFullHd, 1}, TScreenCase{1.25, kLaptop, 1}, TScreenCase{1.25, kSmall, 1},
    TScreenCase{1.5,  kFullHd, 2}, TScreenCase{1.5,  kLaptop, 1}, TScreenCase{1.5,  kSmall, 1},
    TScreenCase{1.75, kFullHd, 2}, TScreenCase{1.75, kLaptop, 1}, TScreenCase{1.75, kSmall, 1},
    TScreenCase{2,    kFullHd, 2}, TScreenCase{2,    kLaptop, 1}, TScreenCase{2,    kSmall, 1},
    TScreenCase{2.5,  kFullHd, 2}, TScreenCase{2.5,  kLaptop, 1}, TScreenCase{2.5,  kSmall, 1},
    TScreenCase{3,    kFullHd, 2}, TScreenCase{3,    kLaptop, 1}, TScreenCase{3,    kSmall, 1}));
// clang-format on

TEST(SceneScale, RoundsHalvesUpAndTakesWholeScalesAsTheyAre) {
    constexpr TSize kRoomy{100000, 100000};
    const struct {
        double SystemScale;
        int Expected;
    } cases[] = {{1, 1},    {1.25, 1}, {1.49, 1}, {1.5, 2}, {1.75, 2}, {2, 2},
                 {2.25, 2}, {2.5, 3},  {3, 3},    {4, 4},   {8, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(DesktopSceneScale(c.SystemScale, kScene, kRest, kRoomy), c.Expected)
            << c.SystemScale;
}

TEST(SceneScale, IsNeverBelowOne) {
    const double odd[] = {0.5,
                          0.75,
                          0.49,
                          0,
                          -3,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (double s : odd)
        EXPECT_EQ(DesktopSceneScale(s, kScene, kRest, {1920, 1080}), 1) << s;
    // Nor on a screen too small for the window at all.
    EXPECT_EQ(DesktopSceneScale(2, kScene, kRest, {200, 200}), 1);
}

TEST(WindowPlace, IsCentredInTheWorkArea) {
    const TRect work = Rect(0, 0, 1920, 1040);
    EXPECT_EQ(PlacedInside({264, 406}, work), Rect(828, 317, 1092, 723));
    // A work area that does not start at the origin (a panel on the left or top).
    EXPECT_EQ(PlacedInside({100, 100}, Rect(64, 32, 264, 232)), Rect(114, 82, 214, 182));
}

TEST(WindowPlace, TooLargeKeepsItsTitleBarOnTheScreen) {
    // The window at 3 on a 1080-line screen: taller than the work area.
    const TRect work = Rect(0, 27, 1920, 1080);
    const TRect placed = PlacedInside({771, 1203}, work);
    EXPECT_EQ(placed.Top, 27);
    EXPECT_EQ(placed.Left, (1920 - 771) / 2);
    EXPECT_EQ(PlacedInside({2000, 300}, work).Left, 0);
}

TEST(WindowPlace, HeldInsideMovesOnlyWhatStandsOut) {
    const TRect work = Rect(0, 0, 1366, 728);
    const struct {
        TRect Window, Expected;
    } cases[] = {
        {Rect(100, 100, 364, 506), Rect(100, 100, 364, 506)},   // inside: stays
        {Rect(100, 500, 364, 906), Rect(100, 322, 364, 728)},   // grew past the bottom
        {Rect(-40, -40, 224, 366), Rect(0, 0, 264, 406)},       // off the top left
        {Rect(1300, 10, 1564, 416), Rect(1102, 10, 1366, 416)}, // off the right
        {Rect(50, 50, 314, 1250), Rect(50, 0, 314, 1200)},      // taller: top first
    };
    for (const auto& c : cases) {
        const TRect held = HeldInside(c.Window, work);
        EXPECT_EQ(held, c.Expected) << c.Window.Left << "," << c.Window.Top;
    }
}

} // namespace
