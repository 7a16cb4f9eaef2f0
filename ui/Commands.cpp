#include "ui/Commands.h"

#include "platform/Keys.h"
#include "ui/MainWindow.h"

#include <algorithm>
#include <stdexcept>

std::span<const GameKey> GameKeys() {
    static const GameKey kKeys[] = {
        {VK_LEFT, "Left", "←", "←"}, {VK_RIGHT, "Right", "→", "→"},
        {VK_UP, "Up", "↑", "↑"},     {VK_SPACE, "Space", "空格", "Space"},
        {VK_DOWN, "Down", "↓", "↓"}, {VK_RETURN, "Enter", "回车", "Enter"},
    };
    return kKeys;
}

// Up and Space both turn the piece.
std::span<const MoveBinding> MoveBindings() {
    static const MoveBinding kMoves[] = {
        {Move::Left, {VK_LEFT}, "shift the piece a column left", "move"},
        {Move::Right, {VK_RIGHT}, "shift the piece a column right", "move"},
        {Move::Turn, {VK_UP, VK_SPACE}, "turn the piece a quarter clockwise", "turn"},
        {Move::Down, {VK_DOWN}, "push the piece a row down", "drop"},
    };
    return kMoves;
}

std::span<const WindowCommand> WindowCommands() {
    static const WindowCommand kCommands[] = {
        {"Start", &MainWindow::Start, {}, nullptr},
        {"Restart", &MainWindow::Restart, {}, nullptr},
        {"Pause", &MainWindow::TogglePause, {VK_RETURN}, "pause and resume", "pause"},
        {"Slower", &MainWindow::Slower, {}, nullptr},
        {"Faster", &MainWindow::Faster, {}, nullptr},
        {"NormalSpeed", &MainWindow::NormalSpeed, {}, nullptr},
        {"GridLines", &MainWindow::ToggleGridLines, {}, nullptr},
        {"About", &MainWindow::ShowAbout, {}, nullptr},
        {"Exit", &MainWindow::Exit, {}, nullptr},
    };
    return kCommands;
}

namespace {

bool Gives(const std::vector<std::uint16_t>& AKeys, std::uint16_t AKey) {
    return std::find(AKeys.begin(), AKeys.end(), AKey) != AKeys.end();
}

} // namespace

std::optional<Move> MoveOfKey(std::uint16_t AKey) {
    for (const MoveBinding& move : MoveBindings())
        if (Gives(move.Keys, AKey))
            return move.Does;
    return std::nullopt;
}

const WindowCommand* CommandOfKey(std::uint16_t AKey) {
    for (const WindowCommand& command : WindowCommands())
        if (Gives(command.Keys, AKey))
            return &command;
    return nullptr;
}

const GameKey& KeyNamed(std::uint16_t ACode) {
    for (const GameKey& key : GameKeys())
        if (key.Code == ACode)
            return key;
    throw std::logic_error("the key " + std::to_string(ACode) + " has no name");
}

namespace {

std::string KeysHelpLine(const std::vector<std::uint16_t>& AKeys, const char* ADo) {
    std::string names;
    for (const std::uint16_t key : AKeys)
        names += (names.empty() ? "" : ", ") + std::string(KeyNamed(key).English);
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
std::string CapsOf(const std::vector<std::uint16_t>& AKeys) {
    std::string caps;
    for (const std::uint16_t key : AKeys)
        caps += (caps.empty() ? "" : " or ") + std::string(KeyNamed(key).OnItsCap);
    return caps;
}

} // namespace

std::string KeysInALine() {
    std::vector<std::pair<std::string, std::string>> groups; // keys, word
    const auto add = [&groups](const std::vector<std::uint16_t>& AKeys, const char* AWord) {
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
