#pragma once
// How large a window is shown on a scaled desktop screen, and where it goes:
// one rule for every desktop system. A backend reports its screen's scale
// and work area; the core chooses, and the backend carries it out.

#include "platform/Types.h"

struct TSize {
    int Width = 0;
    int Height = 0;
    constexpr bool operator==(const TSize&) const = default;
};

// The system's scale as the nearest whole number, halves rounded up, and 1
// for a scale the system cannot mean (zero, negative, not a number).
int NearestWholeScale(double ASystemScale);

// The whole number of device pixels each scene pixel takes, so that a tile
// stays a crisp square and every pixel one colour across whole device
// pixels. It is the whole number nearest the system's scale (device pixels
// per system pixel: 1.5 at 150 %), halves rounded up, so that the scene
// grows about as much as the chrome the system draws around it; lowered
// while the window would not fit the work area; never below 1.
// AScene grows by the answer, in its own pixels; ARest (frame, title bar,
// menu bar, status bar) grows by the system's scale, given at scale 1; the
// work area is in device pixels.
int DesktopSceneScale(double ASystemScale, TSize AScene, TSize ARest, TSize AWorkArea);

// Where a window of AWindow's size goes when it is first shown: centred in
// the work area and held inside it; one larger than the work area keeps its
// top-left corner (the title bar, then the menu bar) on the screen.
TRect PlacedInside(TSize AWindow, const TRect& AWorkArea);

// AWindow moved as little as keeps it inside the work area by the same rule:
// where it is, when it fits there.
TRect HeldInside(const TRect& AWindow, const TRect& AWorkArea);
