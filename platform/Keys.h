#pragma once
// The keys the program tells apart. Each backend translates its system's
// keys to these once, by one table (its Keys.cpp); every other key is
// Key::None and does nothing.
//
// What a key does never depends on a held Shift, Ctrl or Alt, as in the
// original game: Ctrl+Left shifts the piece as Left does. So a form's key
// handler gets the key alone, and no backend reads the modifiers.

enum class Key : unsigned char { None, Enter, Space, Left, Up, Right, Down };
