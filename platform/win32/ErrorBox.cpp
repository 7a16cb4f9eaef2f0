// The default error handler's message box.

#include "platform/ErrorHandler.h"
#include "platform/win32/Wide.h"

#include <windows.h>

void ShowErrorBox(const std::string& AMessage) {
    MessageBoxW(GetActiveWindow(), Wide(AMessage).c_str(), L"KobbletSimp",
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
