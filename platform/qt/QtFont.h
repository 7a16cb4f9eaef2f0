#pragma once
// The game's fonts as Qt fonts.

#include "platform/Graphics.h"

#include <QFont>

QFont QtFont(const TFont& AFont);
