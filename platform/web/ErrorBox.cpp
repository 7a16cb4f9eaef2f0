// The default error handler's message box: a box of the page's own, over
// the game, which goes on.

#include "platform/ErrorHandler.h"

#include <emscripten.h>

namespace {

EM_JS(void, ShowOnPage, (const char* AMessage), { KobbletPage.showError(UTF8ToString(AMessage)); });

} // namespace

void ShowErrorBox(const std::string& AMessage) {
    ShowOnPage(AMessage.c_str());
}
