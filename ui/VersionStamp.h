#pragma once

#include <string>

// AText with every "$V$", in any letter case, replaced by AVersion, found left
// to right without overlap; inserted text is never searched again. Any error
// leaves the text as it was.
std::string ApplyVersion(const std::string& AText, const std::string& AVersion);
