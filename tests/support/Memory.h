#pragma once
// What the process holds in memory right now.

#include <cstddef>
#include <optional>
#include <string>

// Resident set size in bytes; nothing where the system does not tell it.
std::optional<std::size_t> ResidentBytes();

constexpr std::size_t kMiB = 1024 * 1024;

// How much the resident size has grown since it was AThen (0 if it shrank),
// or, in NotMeasured, why it says nothing of leaks here.
struct TResidentGrowth {
    std::optional<std::size_t> Bytes;
    std::string NotMeasured;
};
TResidentGrowth ResidentGrowthSince(std::optional<std::size_t> AThen);
