// The README's table of keys says what the game's table of keys says.

#include "ui/Commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string Keys, Chinese, Does;
};

// The rows of the table under "## Keys", its heading and rule left out.
std::vector<Row> KeyTable(const std::string& AReadme) {
    std::istringstream in(AReadme);
    std::vector<Row> rows;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading turns the section on or off. A "### " heading does not match,
        // so it would not end the section.
        if (line.starts_with("## "))
            inSection = line == "## Keys";
        if (!inSection || !line.starts_with("| ") || line.starts_with("| Key ") ||
            line.starts_with("|---"))
            continue;
        std::vector<std::string> cells;
        // Drops the opening "| " first, so that the first piece is the first column and not an
        // empty cell.
        std::istringstream cellsIn(line.substr(2));
        for (std::string cell; std::getline(cellsIn, cell, '|');) {
            const std::size_t first = cell.find_first_not_of(' ');
            // A cell of spaces only has no first character to cut from, and substr would throw for
            // npos, so it becomes an empty text.
            cells.push_back(first == std::string::npos
                                ? ""
                                : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        }
        if (cells.size() >= 3)
            rows.push_back({cells[0], cells[1], cells[2]});
    }
    return rows;
}

// The words of a cell, split at spaces and at ASeparator, "or" left out.
std::vector<std::string> Words(const std::string& AText, const std::string& ASeparator) {
    std::string spaced;
    for (std::size_t i = 0; i < AText.size();) {
        // Without the test for an empty separator, compare would match at every position and i
        // would stand still for ever. The separator can be several bytes long, as "、" is in UTF-8,
        // so i skips its whole length: "←、→" becomes "← →".
        if (!ASeparator.empty() && AText.compare(i, ASeparator.size(), ASeparator) == 0) {
            spaced += ' ';
            i += ASeparator.size();
        } else
            spaced += AText[i++];
    }
    std::istringstream in(spaced);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        if (word != "or")
            words.push_back(word);
    return words;
}

TEST(Readme, ItsKeyTableNamesTheGamesKeysInTheTablesOrder) {
    std::ifstream file(KOBBLET_SOURCE_DIR "/README.md");
    ASSERT_TRUE(file) << "no README.md";
    std::stringstream readme;
    readme << file.rdbuf();
    std::vector<std::string> chinese, keys;
    for (const Row& row : KeyTable(readme.str())) {
        for (const std::string& word : Words(row.Chinese, "、"))
            chinese.push_back(word);
        for (const std::string& word : Words(row.Keys, ""))
            keys.push_back(word);
    }
    const std::span<const GameKey> table = GameKeys();
    // A row may name several keys, so words are counted, not rows. Equal sizes make the indexing
    // below valid.
    ASSERT_EQ(chinese.size(), table.size()) << readme.str();
    ASSERT_EQ(keys.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(chinese[i], table[i].Chinese);
        // The first column writes an arrow key as its arrow.
        EXPECT_TRUE(keys[i] == table[i].English || keys[i] == table[i].Chinese)
            << keys[i] << " for " << table[i].English;
    }
}

} // namespace
