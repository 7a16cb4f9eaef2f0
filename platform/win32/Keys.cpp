/*
 * Finds a virtual-key code by linear search in a fixed table, so VK_LEFT gives Key::Left.
 */
#include "platform/win32/WinKeys.h"

#include <windows.h>

Key KeyOf(std::uintptr_t AVirtualKey) {
    struct Named {
        std::uintptr_t VirtualKey;
        Key Is;
    };
    static constexpr Named kKeys[] = {
        {VK_RETURN, Key::Enter}, {VK_SPACE, Key::Space}, {VK_LEFT, Key::Left},
        {VK_UP, Key::Up},        {VK_RIGHT, Key::Right}, {VK_DOWN, Key::Down},
    };
    for (const Named& named : kKeys)
        if (named.VirtualKey == AVirtualKey)
            return named.Is;
    // A code outside the table is no error.
    return Key::None;
}
