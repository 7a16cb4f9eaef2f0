// The page's keys as the game's key codes.

#include "platform/Keys.h"
#include "platform/web/WebKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KeyCase {
    const char* Code;
    std::uint16_t Key;
};

class WebKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WebKeys, MapsThePlaceOnTheKeyboardToTheGamesCode) {
    EXPECT_EQ(VirtualKeyOf(GetParam().Code), GetParam().Key) << GetParam().Code;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeys,
    ::testing::Values(
        KeyCase{"Enter", VK_RETURN}, KeyCase{"NumpadEnter", VK_RETURN}, KeyCase{"Space", VK_SPACE},
        KeyCase{"ArrowLeft", VK_LEFT}, KeyCase{"ArrowUp", VK_UP}, KeyCase{"ArrowRight", VK_RIGHT},
        KeyCase{"ArrowDown", VK_DOWN}, KeyCase{"KeyA", 'A'}, KeyCase{"KeyZ", 'Z'},
        KeyCase{"Digit0", '0'}, KeyCase{"Digit9", '9'}, KeyCase{"F1", 112}, KeyCase{"F12", 123},
        // Keys without a code of the game's, and near misses.
        KeyCase{"F13", 0}, KeyCase{"F0", 0}, KeyCase{"F01", 0}, KeyCase{"Fn", 0}, KeyCase{"Key", 0},
        KeyCase{"Keya", 0}, KeyCase{"KeyAB", 0}, KeyCase{"Digit", 0}, KeyCase{"ShiftLeft", 0},
        KeyCase{"Escape", 0}, KeyCase{"", 0}));

} // namespace
