#pragma once
// UTF-8, the text of the game's sources, to and from the UTF-16 of the wide
// Win32 calls.

#include <string>

std::wstring Wide(const std::string& AText);
std::string Narrow(const std::wstring& AText);
