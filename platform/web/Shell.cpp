// Links opened by the browser, in a new tab that cannot reach back to the
// game's page.

#include "platform/FormPeer.h"

#include <emscripten.h>

namespace {

EM_JS(bool, OpenInNewTab, (const char* AURL), {
    if (typeof window == = 'undefined')
        return false;
    window.open(UTF8ToString(AURL), '_blank', 'noopener,noreferrer');
    // A tab opened without a way back is not handed to the opener, so that
    // the browser took the address is all that can be known.
    return true;
});

} // namespace

bool OpenURL(const std::string& AURL) {
    return OpenInNewTab(AURL.c_str());
}
