#pragma once
// One table of keys for the key tests of all three backends: each key as its
// system numbers or names it (Qt::Key, Windows' virtual-key code, the page's
// KeyboardEvent.code), and the key the program takes it for. Whatever the
// system, the game's six keys are the game's and every other key is none.

#include "platform/Keys.h"

struct KeyCase {
    const char* Says; // for a failure's message
    int QtKey;
    unsigned WindowsKey;
    const char* PageCode;
    Key Is;
};

inline constexpr KeyCase kKeyCases[] = {
    {"Enter", 0x01000004, 0x0D, "Enter", Key::Enter},
    {"the keypad's Enter", 0x01000005, 0x0D, "NumpadEnter", Key::Enter},
    {"Space", 0x20, 0x20, "Space", Key::Space},
    {"Left", 0x01000012, 0x25, "ArrowLeft", Key::Left},
    {"Up", 0x01000013, 0x26, "ArrowUp", Key::Up},
    {"Right", 0x01000014, 0x27, "ArrowRight", Key::Right},
    {"Down", 0x01000015, 0x28, "ArrowDown", Key::Down},
    {"Escape", 0x01000000, 0x1B, "Escape", Key::None},
    {"a letter", 0x41, 0x41, "KeyA", Key::None},
    {"a function key", 0x01000034, 0x74, "F5", Key::None},
    {"Tab", 0x01000001, 0x09, "Tab", Key::None},
    {"Shift alone", 0x01000020, 0x10, "ShiftLeft", Key::None},
    {"nothing", 0, 0, "", Key::None},
};
