#pragma once
// The page's clock. Every running timer is due at a time of the page's
// clock (performance.now(), in milliseconds); the page runs what fell due
// once a frame, and nothing is scheduled while no timer runs.

// Runs every tick that fell due by ANow, the earliest first, and shows
// what they painted. Ticks more than kLongestLateness overdue, as after a
// hidden tab came back, are dropped: such a timer waits a whole period from
// now, as a desktop timer drops the ticks it missed.
void RunDueTicks(double ANow);

// The page's clock now.
double PageNow();

// Where the page's clock reads the time: performance.now(), or (for tests,
// which move time by hand) AClock until it is set back to nullptr.
void UsePageClock(double (*AClock)());

constexpr double kLongestLateness = 1000;
