// The application in a page. The browser's own event loop is the message
// loop: Run hands the program over to it and returns no more, leaving the
// main form alive; the page's events and frames reach the forms and timers
// from then on.

#include "platform/Application.h"
#include "platform/web/WebForms.h"
#include "platform/web/WebTimer.h"

#include <emscripten.h>

namespace {

// Whether Run handed the program to the page; until then (as in the tests)
// a main form that closes ends nothing.
bool gRunning = false;

EM_JS(void, EndPage, (), { KobbletPage.end(); });

} // namespace

struct TApplication::TSystem {};

TApplication::TApplication(int&, char**) : FSystem(std::make_unique<TSystem>()) {}

TApplication::~TApplication() = default;

int TApplication::Run() {
    gRunning = true;
    ShowChangedPictures();
    // Leaves main without unwinding it, so that what main holds lives on.
    emscripten_exit_with_live_runtime();
    return 0;
}

void EndMessageLoop() {
    if (gRunning)
        EndPage();
}

void ProcessMessagesFor(int AMilliseconds) {
    // The page's events wait for the program to return to the browser; the
    // clock's ticks are run here as they fall due.
    const double end = PageNow() + AMilliseconds;
    for (double now = PageNow(); now < end; now = PageNow())
        RunDueTicks(now);
    RunDueTicks(PageNow());
}
