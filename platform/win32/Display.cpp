// A Windows program always has the desktop to show its window on.

#include "platform/Backend.h"

std::string MissingDisplay(const std::vector<std::string>&) {
    return "";
}
