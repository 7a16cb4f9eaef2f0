/*
 * Picks a whole-number scale for the scene and positions a window in the work area, by arithmetic
 * alone with no state kept. The scale starts at the rounded system scale and steps down until the
 * window fits. Position is worked out separately for each axis, and the window's size passes
 * through unchanged.
 */
#include "platform/Scaling.h"

#include <algorithm>
#include <cmath>

namespace {

// In device pixels: the scene at ASceneScale and the rest at the system's.
bool Fits(int ASceneScale, double ASystemScale, TSize AScene, TSize ARest, TSize AWorkArea) {
    const auto fitsAlong = [&](int AScenePart, int ARestPart, int AWork) {
        return double(AScenePart) * ASceneScale + ARestPart * ASystemScale <= AWork + 1e-9;
    };
    return fitsAlong(AScene.Width, ARest.Width, AWorkArea.Width) &&
           fitsAlong(AScene.Height, ARest.Height, AWorkArea.Height);
}

// The start of a span of ALength in [AFrom, AFrom + ASpace): centred, held
// inside, its start inside first.
int PlacedAlong(int ALength, int AFrom, int ASpace) {
    if (ALength >= ASpace)
        return AFrom;
    return AFrom + (ASpace - ALength) / 2;
}

int HeldAlong(int AStart, int ALength, int AFrom, int ASpace) {
    // std::clamp needs its low bound no higher than its high one, so an oversized window must
    // return here.
    if (ALength >= ASpace)
        return AFrom;
    return std::clamp(AStart, AFrom, AFrom + ASpace - ALength);
}

} // namespace

int NearestWholeScale(double ASystemScale) {
    // Negated so that NaN, for which > is false, also gives 1.
    if (!(ASystemScale > 0) || !std::isfinite(ASystemScale))
        return 1;
    return std::max(1, int(std::floor(ASystemScale + 0.5)));
}

int DesktopSceneScale(double ASystemScale, TSize AScene, TSize ARest, TSize AWorkArea) {
    const double system = ASystemScale > 0 && std::isfinite(ASystemScale) ? ASystemScale : 1;
    int scale = NearestWholeScale(system);
    // At 1.5 this starts from 2: a scene 400 wide with 20 of rest needs 830, so a work area of 800
    // gives 1, accepted untested.
    while (scale > 1 && !Fits(scale, system, AScene, ARest, AWorkArea))
        --scale;
    return scale;
}

TRect PlacedInside(TSize AWindow, const TRect& AWorkArea) {
    const int left = PlacedAlong(AWindow.Width, AWorkArea.Left, AWorkArea.Width());
    const int top = PlacedAlong(AWindow.Height, AWorkArea.Top, AWorkArea.Height());
    return Rect(left, top, left + AWindow.Width, top + AWindow.Height);
}

TRect HeldInside(const TRect& AWindow, const TRect& AWorkArea) {
    const int left = HeldAlong(AWindow.Left, AWindow.Width(), AWorkArea.Left, AWorkArea.Width());
    const int top = HeldAlong(AWindow.Top, AWindow.Height(), AWorkArea.Top, AWorkArea.Height());
    return Rect(left, top, left + AWindow.Width(), top + AWindow.Height());
}
