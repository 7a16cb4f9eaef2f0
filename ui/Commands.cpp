/*
 * Holds the tables that tie keys and menu items to moves and game steps, and answers key lookups
 * from them. A pressed key goes through CommandOfKey and MoveOfKey, while KeysHelp and KeysInALine
 * walk the same tables and take key names from KeyNamed. The tables are function statics, so the
 * spans, pointers and references handed out last until the program exits.
 */
#include "ui/Commands.h"

#include "platform/Keys.h"
#include "ui/MainWindow.h"

#include <algorithm>
#include <stdexcept>

// A move's key needs a row here. KeyNamed throws without one, and the main window's constructor
// reaches it through HowToPlay, so the window could not be made.
std::span<const GameKey> GameKeys() {
    static const GameKey kKeys[] = {
        {Key::Left, "Left", "←", "←"}, {Key::Right, "Right", "→", "→"},
        {Key::Up, "Up", "↑", "↑"},     {Key::Space, "Space", "空格", "Space"},
        {Key::Down, "Down", "↓", "↓"}, {Key::Enter, "Enter", "回车", "Enter"},
    };
    return kKeys;
}

// Up and Space both turn the piece.
std::span<const MoveBinding> MoveBindings() {
    // Left and Right stay neighbours because KeysInALine merges only adjacent rows that share a
    // word.
    static const MoveBinding kMoves[] = {
        {Move::Left, {Key::Left}, "shift the piece a column left", "move"},
        {Move::Right, {Key::Right}, "shift the piece a column right", "move"},
        {Move::Turn, {Key::Up, Key::Space}, "turn the piece a quarter clockwise", "turn"},
        {Move::Down, {Key::Down}, "push the piece a row down", "drop"},
    };
    return kMoves;
}

std::span<const WindowCommand> WindowCommands() {
    // Each row sets Does or Plays, as MainWindow::Run calls Plays when Does is null. A row with
    // Keys also needs KeysDo, which KeysHelp appends to a string; a null InAWord only keeps the
    // row out of KeysInALine.
    static const WindowCommand kCommands[] = {
        {.Item = "Start", .Does = &MainWindow::Start},
        {.Item = "Restart", .Plays = &Game::Restart},
        {.Item = "Pause",
         .Plays = &Game::TogglePause,
         .Keys = {Key::Enter},
         .KeysDo = "pause and resume",
         .InAWord = "pause"},
        {.Item = "Slower", .Plays = &Game::Slower},
        {.Item = "Faster", .Plays = &Game::Faster},
        {.Item = "NormalSpeed", .Plays = &Game::NormalSpeed},
        {.Item = "GridLines", .Plays = &Game::ToggleGridLines},
        {.Item = "About", .Does = &MainWindow::ShowAbout},
        {.Item = "Exit", .Does = &MainWindow::Exit},
    };
    return kCommands;
}

namespace {

bool Gives(const std::vector<Key>& AKeys, Key AKey) {
    return std::find(AKeys.begin(), AKeys.end(), AKey) != AKeys.end();
}

} // namespace

std::optional<Move> MoveOfKey(Key AKey) {
    for (const MoveBinding& move : MoveBindings())
        if (Gives(move.Keys, AKey))
            return move.Does;
    return std::nullopt;
}

// MainWindow::KeyPressed asks here before MoveOfKey, so a key listed in both tables would run the
// command.
const WindowCommand* CommandOfKey(Key AKey) {
    for (const WindowCommand& command : WindowCommands())
        if (Gives(command.Keys, AKey))
            return &command;
    return nullptr;
}

const GameKey& KeyNamed(Key AKey) {
    for (const GameKey& key : GameKeys())
        if (key.Code == AKey)
            return key;
    throw std::logic_error("the key " + std::to_string(int(AKey)) + " has no name");
}

namespace {

std::string KeysHelpLine(const std::vector<Key>& AKeys, const char* ADo) {
    std::string names;
    for (const Key key : AKeys)
        names += (names.empty() ? "" : ", ") + std::string(KeyNamed(key).English);
    // Pads to 13 columns, or one past longer names, so a space always parts names from text: "Up,
    // Space" has 9 characters and gets 4 spaces.
    names.resize(std::max<std::size_t>(names.size() + 1, 13), ' ');
    return "  " + names + ADo;
}

} // namespace

std::vector<std::string> KeysHelp() {
    std::vector<std::string> lines;
    for (const MoveBinding& move : MoveBindings())
        lines.push_back(KeysHelpLine(move.Keys, move.KeysDo));
    for (const WindowCommand& command : WindowCommands())
        if (!command.Keys.empty())
            lines.push_back(KeysHelpLine(command.Keys, command.KeysDo));
    return lines;
}

namespace {

// Keys of one binding are alternatives: "↑ or Space".
std::string CapsOf(const std::vector<Key>& AKeys) {
    std::string caps;
    for (const Key key : AKeys)
        caps += (caps.empty() ? "" : " or ") + std::string(KeyNamed(key).OnItsCap);
    return caps;
}

} // namespace

std::string KeysInALine() {
    std::vector<std::pair<std::string, std::string>> groups; // keys, word
    const auto add = [&groups](const std::vector<Key>& AKeys, const char* AWord) {
        // Compares text, not pointers, as the group's word is a std::string. Left opens the group
        // "←" with "move", then Right extends it to "← →"; Up and Space come from one row, so
        // CapsOf joins them with "or".
        if (!groups.empty() && groups.back().second == AWord)
            groups.back().first += " " + CapsOf(AKeys);
        else
            groups.emplace_back(CapsOf(AKeys), AWord);
    };
    for (const MoveBinding& move : MoveBindings())
        add(move.Keys, move.InAWord);
    for (const WindowCommand& command : WindowCommands())
        if (!command.Keys.empty() && command.InAWord)
            add(command.Keys, command.InAWord);
    std::string line;
    for (const auto& [keys, word] : groups)
        line += (line.empty() ? "" : " · ") + keys + " " + word;
    return line;
}
