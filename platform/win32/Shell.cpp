// Links opened by the system shell, and the text conversions of the wide
// calls.

#include "platform/FormPeer.h"
#include "platform/win32/Wide.h"

#include <windows.h>

#include <shellapi.h>

std::wstring Wide(const std::string& AText) {
    if (AText.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, AText.data(), int(AText.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, AText.data(), int(AText.size()), wide.data(), length);
    return wide;
}

bool OpenURL(const std::string& AURL) {
    // ShellExecute reports success with a value above 32.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", Wide(AURL).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}
