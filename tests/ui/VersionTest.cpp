/*
 * Checks that ApplyVersion replaces $V$ and $v$ in one pass from left to right. A dollar used by
 * one match cannot open the next, and inserted text is not searched again.
 */
#include "ui/VersionStamp.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplyVersion, ReplacesEveryPlaceholderInAnyCaseLeftToRight) {
    const std::vector<std::pair<const char*, const char*>> table = {
        {"(Ver $V$)", "(Ver 2.6)"},
        {"(Ver $v$)", "(Ver 2.6)"},
        {"$V$ and $v$", "2.6 and 2.6"},
        {"$V$V$", "2.6V$"}, // the middle dollar is taken by the first match
        {"no placeholder", "no placeholder"},
        {"", ""},
        {"$V", "$V"},
    };
    for (auto [text, stamped] : table)
        EXPECT_EQ(ApplyVersion(text, "2.6"), stamped) << text;
}

TEST(ApplyVersion, NeverSearchesTheInsertedText) {
    EXPECT_EQ(ApplyVersion("[$V$]", "$V$"), "[$V$]");
    EXPECT_EQ(ApplyVersion("$V$$V$", "x$"), "x$x$");
}

} // namespace
