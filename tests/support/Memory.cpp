#include "tests/support/Memory.h"

#ifdef _WIN32
#include <windows.h>

#include <psapi.h>

std::optional<std::size_t> ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return std::nullopt;
    return counters.WorkingSetSize;
}
#elif defined(__EMSCRIPTEN__)
#include <malloc.h>

// A page's memory only grows; what its allocator holds in use is what the
// program keeps.
std::optional<std::size_t> ResidentBytes() {
    return std::size_t(mallinfo().uordblks);
}
#else
#include <fstream>
#include <unistd.h>

std::optional<std::size_t> ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return std::nullopt;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}
#endif

TResidentGrowth ResidentGrowthSince(std::optional<std::size_t> AThen) {
#if defined(__SANITIZE_ADDRESS__)
    // Freed memory is held back in quarantine: LeakSanitizer tells leaks here.
    (void)AThen;
    return {std::nullopt, "under AddressSanitizer the resident size says nothing of leaks"};
#else
    const std::optional<std::size_t> now = ResidentBytes();
    if (!AThen || !now)
        return {std::nullopt, "this system does not tell the resident size"};
    return {*now > *AThen ? *now - *AThen : 0, ""};
#endif
}
