#pragma once
// The window's commands and the game's keys, each said once. The menu, the
// keyboard, --help and the page's help line are made from these tables; the
// about box's key help and the README's key table are checked against them.

#include "engine/Game.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class MainWindow;

// A key the game answers to, with its names as the help texts say them.
struct GameKey {
    std::uint16_t Code; // the portable key code (platform/Keys.h)
    const char* English;
    const char* Chinese;
};

// A command of the window: the menu item that gives it, what it does, the
// keys that give it too, and what --help says of those keys.
struct WindowCommand {
    const char* Item;
    void (MainWindow::*Does)();
    std::vector<std::uint16_t> Keys;
    const char* KeysDo;
};

// A move of the piece, the keys that make it, and what --help says it does.
struct MoveBinding {
    Move Does;
    std::vector<std::uint16_t> Keys;
    const char* KeysDo;
};

std::span<const GameKey> GameKeys();
std::span<const WindowCommand> WindowCommands();
std::span<const MoveBinding> MoveBindings();

// What a key does: a move, a command, or nothing.
std::optional<Move> MoveOfKey(std::uint16_t AKey);
const WindowCommand* CommandOfKey(std::uint16_t AKey);
const GameKey& KeyNamed(std::uint16_t ACode);

// The keys and what they do, a line each, as --help lists them.
std::vector<std::string> KeysHelp();
