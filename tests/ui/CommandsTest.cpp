// The tables of commands and keys against everything that says them again:
// the menu, the keyboard and the about box's key help.

#include "ui/Commands.h"
#include "platform/Keys.h"
#include "ui/Layouts.h"
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& AText, const std::string& ABy) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = AText.find(ABy, from)) != std::string::npos; from = at + ABy.size())
        parts.push_back(AText.substr(from, at - from));
    parts.push_back(AText.substr(from));
    return parts;
}

std::string Trimmed(const std::string& AText) {
    const std::size_t first = AText.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return AText.substr(first, AText.find_last_not_of(' ') - first + 1);
}

// The keys that make moves, in the table's order.
std::vector<std::uint16_t> MoveKeys() {
    std::vector<std::uint16_t> keys;
    for (const MoveBinding& move : MoveBindings())
        keys.insert(keys.end(), move.Keys.begin(), move.Keys.end());
    return keys;
}

const std::vector<std::string>& MemoLines(const std::string& AName) {
    for (const TControlLayout& control : AboutBoxLayout().Controls)
        if (control.Name == AName)
            return control.Lines;
    throw std::logic_error("no memo " + AName);
}

TEST(Commands, UpAndSpaceTurnTheArrowsShiftAndPushEnterPausesAndNoOtherKeyDoesAnything) {
    EXPECT_EQ(MoveOfKey(VK_LEFT), Move::Left);
    EXPECT_EQ(MoveOfKey(VK_RIGHT), Move::Right);
    EXPECT_EQ(MoveOfKey(VK_UP), Move::Turn);
    EXPECT_EQ(MoveOfKey(VK_SPACE), Move::Turn);
    EXPECT_EQ(MoveOfKey(VK_DOWN), Move::Down);
    ASSERT_NE(CommandOfKey(VK_RETURN), nullptr);
    EXPECT_STREQ(CommandOfKey(VK_RETURN)->Item, "Pause");
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto key = std::uint16_t(code);
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_SPACE ||
            key == VK_DOWN || key == VK_RETURN)
            continue;
        ASSERT_FALSE(MoveOfKey(key)) << "key " << code;
        ASSERT_EQ(CommandOfKey(key), nullptr) << "key " << code;
    }
}

TEST(Commands, EveryKeyGivesOneThingAndHasItsNames) {
    std::vector<std::uint16_t> bound = MoveKeys();
    for (const WindowCommand& command : WindowCommands())
        bound.insert(bound.end(), command.Keys.begin(), command.Keys.end());
    std::vector<std::uint16_t> named;
    for (const GameKey& key : GameKeys())
        named.push_back(key.Code);
    EXPECT_EQ(bound, named) << "each key named once, in the order the tables bind them";
}

// Every command is a menu item of the main window, and every menu item that
// is not a menu title or a line gives a command.
TEST(Commands, TheMenuGivesEveryCommandAndNothingElse) {
    std::vector<std::string> items, commands;
    for (const TMenuLayout& title : MainWindowLayout().Menu) {
        if (title.Items.empty())
            items.push_back(title.Name);
        for (const TMenuLayout& item : title.Items)
            if (item.Caption != "-")
                items.push_back(item.Name);
    }
    for (const WindowCommand& command : WindowCommands())
        commands.push_back(command.Item);
    std::sort(items.begin(), items.end());
    std::sort(commands.begin(), commands.end());
    EXPECT_EQ(items, commands);
}

// The key help names, line by line, the keys of each move in the table's
// order: "←、→ 左右移动方块", "↑、空格 方块变形", ...; the English one the same
// keys by their English names ("left, right key ...").
TEST(Commands, TheKeyHelpNamesTheKeysOfTheMoves) {
    std::vector<std::string> chinese, english, expectedChinese, expectedEnglish;
    const std::vector<std::string>& zh = MemoLines("KeyHelp");
    for (std::size_t i = 1; i < zh.size(); ++i)
        for (const std::string& name :
             Split(Trimmed(zh[i]).substr(0, Trimmed(zh[i]).find(' ')), "、"))
            chinese.push_back(name);
    const std::vector<std::string>& en = MemoLines("KeyHelpInEnglish");
    for (std::size_t i = 1; i < en.size(); ++i) {
        const std::string line = Trimmed(en[i]);
        if (line.empty())
            continue;
        for (const std::string& name : Split(line.substr(0, line.find(" key")), ","))
            english.push_back(Trimmed(name));
    }
    for (const std::uint16_t key : MoveKeys()) {
        expectedChinese.push_back(KeyNamed(key).Chinese);
        std::string name = KeyNamed(key).English;
        if (key != VK_SPACE) // the box writes the arrows' names small, and Space as it is
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        expectedEnglish.push_back(name);
    }
    EXPECT_EQ(chinese, expectedChinese);
    EXPECT_EQ(english, expectedEnglish);
}

TEST(Commands, TheHelpSaysEveryKeyOnce) {
    std::string help;
    for (const std::string& line : KeysHelp())
        help += line + "\n";
    for (const GameKey& key : GameKeys()) {
        const std::string name = std::string(" ") + key.English;
        const std::size_t first = help.find(name);
        EXPECT_NE(first, std::string::npos) << key.English << " in\n" << help;
        EXPECT_EQ(help.find(name, first + 1), std::string::npos) << key.English << " in\n" << help;
    }
}

} // namespace
