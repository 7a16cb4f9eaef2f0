#include "platform/Backend.h"

// The page is the program's screen: there is always one.
std::string MissingDisplay(const std::vector<std::string>&) {
    return "";
}
