#pragma once
// The stored layouts of the two windows: every place, size, alignment,
// caption, font and colour of theirs, written once and built by the
// platform's forms on every system.

#include "platform/Controls.h"

const TFormLayout& MainWindowLayout();
const TFormLayout& AboutBoxLayout();

// How to play, in one line of Chinese and one of English: the Chinese from
// the menu's captions and the about box's key help, the English from the
// key table in plain words. What a page shows under its window.
std::string HowToPlay();
