// A Windows program always has the desktop to show its window on.

#include "platform/Display.h"

std::string MissingDisplay(const std::string&) {
    return "";
}
