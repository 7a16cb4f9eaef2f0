/*
 * Finds the program's key for a browser key code by searching a small table; the match is exact
 * and case-sensitive, and an unlisted code gives Key::None.
 */
#include "platform/web/WebKeys.h"

Key KeyOf(const std::string& ACode) {
    struct Named {
        const char* Code;
        Key Is;
    };
    static constexpr Named kKeys[] = {
        {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter}, {"Space", Key::Space},
        {"ArrowLeft", Key::Left}, {"ArrowUp", Key::Up},        {"ArrowRight", Key::Right},
        {"ArrowDown", Key::Down},
    };
    for (const Named& named : kKeys)
        if (ACode == named.Code)
            return named.Is;
    return Key::None;
}
