// A measurement for the benchmarks, not a test: the resident size after 1,
// 100 and 1 000 showings of the about box, printed. Disabled in the test runs;
// bench/run-about-memory runs it on every system.

#include "tests/support/EventLoop.h"
#include "tests/support/Memory.h"
#include "tests/support/Window.h"

#include <cstdio>

namespace {

using AboutMemory = WindowTest;

TEST_F(AboutMemory, DISABLED_ResidentSizeAfterOneAHundredAndAThousandShowings) {
    int shown = 0;
    for (const int mark : {1, 100, 1000}) {
        for (; shown < mark; ++shown)
            WithAboutBox(*window, [](AboutBox&) {});
        Spin(0);
        const std::optional<std::size_t> bytes = ResidentBytes();
        if (bytes)
            std::printf("about boxes shown: %d, resident: %zu KiB\n", mark, *bytes / 1024);
        else
            std::printf("about boxes shown: %d, resident: not told by this system\n", mark);
        std::fflush(stdout);
    }
}

} // namespace
