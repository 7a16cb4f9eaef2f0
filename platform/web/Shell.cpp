// Links opened by the browser, in a new tab that cannot reach back to the
// game's page.

#include "platform/FormPeer.h"

#include <emscripten.h>

namespace {

EM_JS(bool, OpenInNewTab, (const char* AURL),
      { return KobbletPage.openInNewTab(UTF8ToString(AURL)); });

} // namespace

bool OpenURL(const std::string& AURL) {
    return OpenInNewTab(AURL.c_str());
}
