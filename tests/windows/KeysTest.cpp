// Windows' virtual-key codes as the keys the program tells apart.

// First, as any Windows source may have it: its macros (VK_LEFT and the
// rest) name nothing of ours.
#include <windows.h>

#include "platform/win32/WinKeys.h"
#include "tests/support/KeyCases.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsKeys, EachVirtualKeyIsTheKeyTheTableSays) {
    for (const KeyCase& key : kKeyCases)
        EXPECT_EQ(KeyOf(key.WindowsKey), key.Is) << key.Says << " (" << key.WindowsKey << ")";
}

} // namespace
