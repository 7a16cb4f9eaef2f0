#pragma once
// The browser's test programs run case by case under node too, where there
// is no page: no canvas to draw text with, no document to hold a window. A
// test file whose cases need one says so, with its suites' pattern as
// GoogleTest filters take it; under node those cases are left out, and they
// run with the rest of their program in headless Chromium.
//   KOBBLET_NEEDS_A_PAGE("Canvas*");

#include <string>

bool NeedsAPage(const char* APattern);
// What the test files said, as one filter: "Canvas*:Moves*".
std::string SuitesThatNeedAPage();

#define KOBBLET_NEEDS_A_PAGE_JOIN(A, B) A##B
#define KOBBLET_NEEDS_A_PAGE_NAME(ALine) KOBBLET_NEEDS_A_PAGE_JOIN(kobbletNeedsAPage, ALine)
#define KOBBLET_NEEDS_A_PAGE(APattern)                                                             \
    [[maybe_unused]] static const bool KOBBLET_NEEDS_A_PAGE_NAME(__LINE__) = NeedsAPage(APattern)
