#pragma once
// What must hold in a playfield after any event, whatever came before:
// walls intact, cells in {0, 1, 2}, exactly one piece, a live piece inside
// the well and on empty cells only, the score a multiple of 15 that never
// falls. Shared by the random game test and the fuzzer.

#include "tests/support/Well.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

class Invariants {
public:
    explicit Invariants(Well& AWell) : FWell(AWell) {}

    // What is broken after AEvent, or an empty string when all holds.
    std::string Broken(const char* AEvent);
    // After a tick that did not end the game every solid interior cell
    // shows tile 1 (its corners and centre prove it); what is not shown.
    std::string SolidCellNotShown();
    // A cell the playfield believes to show a tile or a fill, where the
    // canvas shows something else: painting it again would be skipped.
    std::string BeliefNotShown(const char* AEvent);

private:
    // Cell (ACol, ARow) of the canvas shows tile ATile of the sheet.
    bool ShowsTile(int ACol, int ARow, int ATile);
    const std::vector<std::pair<int, int>>& CellSamples();

    Well& FWell;
    std::int32_t FScore = 0;
    // The pixels of a cell that prove what it shows, for the sheet's tiles.
    std::vector<std::pair<int, int>> FSamples;
    int FSampledSize = 0;
};

// Random moves seldom fill a row: this lays a row with a single gap, both
// chosen by ARandom, leaving the piece's box free, so clearing gets played.
void NearlyFillARow(Well& AWell, std::uint32_t ARandom);
