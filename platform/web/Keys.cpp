#include "platform/web/WebKeys.h"

#include "platform/Keys.h"

#include <cstdlib>

namespace {

constexpr std::uint16_t kFirstLetter = 'A', kFirstDigit = '0', kF1 = 112;
constexpr int kFunctionKeys = 12;

// The number after APrefix in ACode when ACode is APrefix followed by one
// character in AFirst..ALast, or -1.
int OneAfter(const std::string& ACode, const std::string& APrefix, char AFirst, char ALast) {
    if (ACode.size() != APrefix.size() + 1 || !ACode.starts_with(APrefix))
        return -1;
    const char c = ACode.back();
    return c >= AFirst && c <= ALast ? c - AFirst : -1;
}

} // namespace

std::uint16_t VirtualKeyOf(const std::string& ACode) {
    struct Named {
        const char* Code;
        std::uint16_t Key;
    };
    static constexpr Named kNamed[] = {
        {"Enter", VK_RETURN},   {"NumpadEnter", VK_RETURN}, {"Space", VK_SPACE},
        {"ArrowLeft", VK_LEFT}, {"ArrowUp", VK_UP},         {"ArrowRight", VK_RIGHT},
        {"ArrowDown", VK_DOWN},
    };
    for (const Named& named : kNamed)
        if (ACode == named.Code)
            return named.Key;
    if (const int letter = OneAfter(ACode, "Key", 'A', 'Z'); letter >= 0)
        return std::uint16_t(kFirstLetter + letter);
    if (const int digit = OneAfter(ACode, "Digit", '0', '9'); digit >= 0)
        return std::uint16_t(kFirstDigit + digit);
    if (ACode.size() >= 2 && ACode.size() <= 3 && ACode[0] == 'F') {
        const std::string number = ACode.substr(1);
        if (number.find_first_not_of("0123456789") == std::string::npos && number[0] != '0') {
            const int n = std::atoi(number.c_str());
            if (n >= 1 && n <= kFunctionKeys)
                return std::uint16_t(kF1 + n - 1);
        }
    }
    return 0;
}
