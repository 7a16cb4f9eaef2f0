/*
 * Builds the result in one left-to-right pass, copying characters and swapping placeholders for
 * the version.
 */
#include "ui/VersionStamp.h"

namespace {

constexpr char kPlaceholder[] = "$V$";
// The terminating null is left out, giving 3.
constexpr std::size_t kPlaceholderLength = sizeof kPlaceholder - 1;

// The placeholder's one letter may be written in either case.
bool PlaceholderAt(const std::string& AText, std::size_t AAt) {
    return AText[AAt] == '$' && (AText[AAt + 1] == 'V' || AText[AAt + 1] == 'v') &&
           AText[AAt + 2] == '$';
}

} // namespace

std::string ApplyVersion(const std::string& AText, const std::string& AVersion) {
    try {
        std::string result;
        std::size_t at = 0;
        while (at < AText.size()) {
            // The length test must come first, as PlaceholderAt reads three characters unchecked.
            if (at + kPlaceholderLength <= AText.size() && PlaceholderAt(AText, at)) {
                result += AVersion;
                // Skipping all three prevents overlap: "$V$V$" with "1" gives "1V$".
                at += kPlaceholderLength;
            } else {
                result += AText[at++];
            }
        }
        return result;
    } catch (...) {
        return AText;
    }
}
