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
std::vector<Key> MoveKeys() {
    std::vector<Key> keys;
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

TEST(Commands, UpAndSpaceTurnTheArrowsShiftAndPushEnterPausesAndAnyOtherKeyDoesNothing) {
    EXPECT_EQ(MoveOfKey(Key::Left), Move::Left);
    EXPECT_EQ(MoveOfKey(Key::Right), Move::Right);
    EXPECT_EQ(MoveOfKey(Key::Up), Move::Turn);
    EXPECT_EQ(MoveOfKey(Key::Space), Move::Turn);
    EXPECT_EQ(MoveOfKey(Key::Down), Move::Down);
    ASSERT_NE(CommandOfKey(Key::Enter), nullptr);
    EXPECT_STREQ(CommandOfKey(Key::Enter)->Item, "Pause");
    EXPECT_FALSE(MoveOfKey(Key::None));
    EXPECT_EQ(CommandOfKey(Key::None), nullptr);
}

TEST(Commands, EveryKeyGivesOneThingAndHasItsNames) {
    std::vector<Key> bound = MoveKeys();
    for (const WindowCommand& command : WindowCommands())
        bound.insert(bound.end(), command.Keys.begin(), command.Keys.end());
    std::vector<Key> named;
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
    for (const Key key : MoveKeys()) {
        expectedChinese.push_back(KeyNamed(key).Chinese);
        std::string name = KeyNamed(key).English;
        if (key != Key::Space) // the box writes the arrows' names small, and Space as it is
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
