#pragma once
// Turns bytes into a game: ticks, any key code, Restart, grid lines, speed
// and pausing, as the window passes them on. Both fuzz targets read the
// same inputs.
//
// An input is a run of events, each an operation byte and its argument bytes:
//   0, 1  a tick                     2  lay a row with one gap (1 byte)
//   3     any key code (2 bytes)     4  one of the game's keys (1 byte)
//   5     Restart                    6  grid lines or running on/off, or a
//                                       menu command (1 byte: its bits 2-7)
//   7     a new interval (4 bytes)
// A tick reaches only a running game, as the window's clock does.

#include "tests/support/Invariants.h"

#include <cstdint>
#include <span>
#include <string>

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> AData) : FData(AData) {}
    bool AtEnd() const { return FAt >= FData.size(); }
    std::uint32_t Take(int ABytes);

private:
    std::span<const std::uint8_t> FData;
    std::size_t FAt = 0;
};

struct Played {
    const char* Event;
    bool Tick;               // the event was a tick
    std::string Broken = {}; // what a command broke of its own promise
};

// Plays the next event of AInput on AWell.
Played Play(Well& AWell, Reader& AInput);

// Plays all of AData on AWell, checking the game's invariants after every
// event and, on a scene, that the solid cells show after every tick that
// does not end the game. A broken check aborts, so the fuzzer keeps the
// input that broke it.
void PlayChecked(Well& AWell, std::span<const std::uint8_t> AData);
