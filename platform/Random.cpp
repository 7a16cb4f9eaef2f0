#include "platform/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}
std::optional<std::uint32_t> gFixedSeed;

// A uniform draw below ARange by multiplying and rejecting (Lemire's way),
// as the GNU library's uniform distribution draws from a 32-bit engine.
// Each standard library has a distribution of its own, but the engine's
// numbers are the same everywhere, so a seed gives the same pieces on every
// system.
std::uint32_t UniformBelow(std::uint32_t ARange) {
    constexpr int kWordBits = 32;
    std::uint64_t product = std::uint64_t(Generator()()) * ARange;
    auto low = std::uint32_t(product);
    if (low < ARange) {
        const std::uint32_t threshold = (0u - ARange) % ARange;
        while (low < threshold) {
            product = std::uint64_t(Generator()()) * ARange;
            low = std::uint32_t(product);
        }
    }
    return std::uint32_t(product >> kWordBits);
}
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
    return int(UniformBelow(std::uint32_t(ARange)));
}
