#pragma once
// The process's pseudo-random generator.

#include <cstdint>
#include <optional>

// Seeds the generator from the clock.
void Randomize();
// A uniform draw from 0 to ARange - 1; 0 when ARange is not positive.
int Random(int ARange);

namespace seam {
// While a seed is fixed, Randomize seeds with it instead of the clock, so a
// test sees the same pieces every run.
void FixRandomSeed(std::optional<std::uint32_t> ASeed);
} // namespace seam
