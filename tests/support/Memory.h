#pragma once
// What the process holds in memory right now.

#include <cstddef>

// Resident set size in bytes, from /proc/self/statm; 0 where there is none.
std::size_t ResidentBytes();

constexpr std::size_t kMiB = 1024 * 1024;

// How much the resident size has grown since it was AThen (0 if it shrank).
std::size_t ResidentGrowthSince(std::size_t AThen);

// Under AddressSanitizer freed memory is held back in quarantine, so the
// resident size says nothing about leaks there (LeakSanitizer does).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeTellsLeaks = false;
#else
constexpr bool kResidentSizeTellsLeaks = true;
#endif
