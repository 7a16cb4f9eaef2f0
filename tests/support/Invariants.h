#pragma once
// What must hold in a game after any event, whatever came before: walls
// intact, cells in {0, 1, 2}, a live piece inside the well and on empty
// cells only, the score a multiple of 15 that never falls. Shared by the
// random game test and the fuzzers.

#include "tests/support/Well.h"

#include <string>
#include <utility>
#include <vector>

class Invariants {
public:
    explicit Invariants(Well& AWell) : FWell(AWell) {}

    // What is broken after AEvent, or an empty string when all holds.
    std::string Broken(const char* AEvent);

private:
    Well& FWell;
    std::int32_t FScore = 0;
};

// After a tick that did not end the game the reports leave every solid
// interior cell showing tile 1; what is not shown.
std::string SolidCellNotReported(const Well& AWell);

// The same on the scene's pixels: every solid interior cell shows tile 1 (its corners and centre
// prove it); what is not shown.
std::string SolidCellNotShown(Scene& AScene);

// Random moves seldom fill a row: this lays a row with a single gap, both
// chosen by ARandom, leaving the piece's box free, so clearing gets played.
void NearlyFillARow(Well& AWell, std::uint32_t ARandom);
