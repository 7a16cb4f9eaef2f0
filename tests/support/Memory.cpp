#include "tests/support/Memory.h"

#ifdef _WIN32
#include <windows.h>

#include <psapi.h>

std::size_t ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.WorkingSetSize;
}
#elif defined(__EMSCRIPTEN__)
#include <malloc.h>

// A page's memory only grows; what its allocator holds in use is what the
// program keeps.
std::size_t ResidentBytes() {
    return std::size_t(mallinfo().uordblks);
}
#else
#include <fstream>
#include <unistd.h>

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}
#endif

std::size_t ResidentGrowthSince(std::size_t AThen) {
    const std::size_t now = ResidentBytes();
    return now > AThen ? now - AThen : 0;
}
