// The texts that ship beside the program say what the program says: the
// manual page's keys are the tables' keys, and the newest entry of the
// package's changelog and of the metadata's releases is the project's
// version.

#include "generated/Version.h"
#include "ui/Commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string SourceFile(const std::string& APath) {
    std::ifstream file(KOBBLET_SOURCE_DIR "/" + APath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The manual page's KEYS section as "Up, Space: turn the piece a quarter
// clockwise." lines, each entry's keys (.B or .BR) and what they do.
std::vector<std::string> ManualKeys(const std::string& APage) {
    std::istringstream in(APage);
    std::vector<std::string> entries;
    bool inKeys = false, keysNext = false;
    std::string keys;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".SH "))
            inKeys = line == ".SH KEYS";
        if (!inKeys)
            continue;
        if (line == ".TP") {
            keysNext = true;
        } else if (keysNext) {
            keys = std::regex_replace(line.substr(line.find(' ') + 1),
                                      std::regex(R"re( ?", " ?)re"), ", ");
            keysNext = false;
        } else if (!keys.empty()) {
            entries.push_back(keys + ": " + line);
            keys.clear();
        }
    }
    return entries;
}

std::vector<std::string> TablesKeys() {
    std::vector<std::string> entries;
    const auto add = [&entries](const std::vector<Key>& AKeys, const char* ADo) {
        std::string names;
        for (const Key key : AKeys)
            names += (names.empty() ? "" : ", ") + std::string(KeyNamed(key).English);
        entries.push_back(names + ": " + ADo + ".");
    };
    for (const MoveBinding& move : MoveBindings())
        add(move.Keys, move.KeysDo);
    for (const WindowCommand& command : WindowCommands())
        if (!command.Keys.empty())
            add(command.Keys, command.KeysDo);
    return entries;
}

TEST(ReleaseTexts, TheManualPagesKeysAreTheTablesKeys) {
    const std::string page = SourceFile("resources/debian/KobbletSimp.6.in");
    ASSERT_FALSE(page.empty()) << "no manual page";
    EXPECT_EQ(ManualKeys(page), TablesKeys());
}

TEST(ReleaseTexts, TheNewestChangelogEntryAndReleaseAreTheProjectsVersion) {
    std::smatch found;
    const std::string changelog = SourceFile("resources/debian/changelog");
    ASSERT_TRUE(std::regex_search(changelog, found, std::regex(R"re(^kobblet \(([^)]*)\))re")));
    EXPECT_EQ(found[1], kVersion) << "the changelog's first entry";
    const std::string metadata = SourceFile("resources/org.example.kobblet.metainfo.xml");
    ASSERT_TRUE(
        std::regex_search(metadata, found, std::regex(R"re(<release version="([^"]*)")re")));
    EXPECT_EQ(found[1], kVersion) << "the metadata's first release";
}

} // namespace
