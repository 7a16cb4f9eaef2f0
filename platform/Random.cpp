#include "platform/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}
std::optional<std::uint32_t> gFixedSeed;
} // namespace

void seam::FixRandomSeed(std::optional<std::uint32_t> ASeed) {
    gFixedSeed = ASeed;
}

void Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Generator().seed(gFixedSeed.value_or(static_cast<std::uint32_t>(now)));
}

int Random(int ARange) {
    if (ARange <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, ARange - 1)(Generator());
}
