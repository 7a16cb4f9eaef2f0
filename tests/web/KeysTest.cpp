// The page's keys as the keys the program tells apart.

#include "platform/web/WebKeys.h"
#include "tests/support/KeyCases.h"

#include <gtest/gtest.h>

namespace {

TEST(WebKeys, EachCodeIsTheKeyTheTableSays) {
    for (const KeyCase& key : kKeyCases)
        EXPECT_EQ(KeyOf(key.PageCode), key.Is) << key.Says << " (" << key.PageCode << ")";
}

TEST(WebKeys, NearMissesAreNoKey) {
    for (const char* code : {"Arrowleft", "ArrowLeftX", "Enter ", "Numpad", "space"})
        EXPECT_EQ(KeyOf(code), Key::None) << code;
}

} // namespace
