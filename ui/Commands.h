#pragma once
// The window's commands and the game's keys, each said once. The keyboard,
// --help and the English of the page's help line are made from these
// tables; the menu's items are the layout's (ui/Layouts.cpp), bound here by
// name; the about box's key help and the README's key table are checked
// against them.

#include "engine/Game.h"
#include "platform/Keys.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class MainWindow;

// A key the game answers to, with its names as the help texts say them.
struct GameKey {
    Key Code;
    const char* English;
    const char* Chinese;
    const char* OnItsCap; // as the key shows it: its arrow, or its name
};

// A command of the window: the menu item that gives it, what it does (a
// command of the window's own, or a step of the game that the window only
// shows), the keys that give it too, and what --help says of those keys.
struct WindowCommand {
    const char* Item;
    void (MainWindow::*Does)() = nullptr;
    void (Game::*Plays)() = nullptr;
    std::vector<Key> Keys = {};
    const char* KeysDo = nullptr;
    const char* InAWord = nullptr; // what its keys do, as the line of help says it
};

// A move of the piece, the keys that make it, and what --help says it does.
struct MoveBinding {
    Move Does;
    std::vector<Key> Keys;
    const char* KeysDo;
    const char* InAWord; // what its keys do, as the line of help says it
};

std::span<const GameKey> GameKeys();
std::span<const WindowCommand> WindowCommands();
std::span<const MoveBinding> MoveBindings();

// What a key does: a move, a command, or nothing.
std::optional<Move> MoveOfKey(Key AKey);
const WindowCommand* CommandOfKey(Key AKey);
const GameKey& KeyNamed(Key AKey);

// The keys and what they do, a line each, as --help lists them.
std::vector<std::string> KeysHelp();
// The keys and what they do in one line of plain English, keys that do the
// same side by side: "← → move · ↑ or Space turn · …".
std::string KeysInALine();
