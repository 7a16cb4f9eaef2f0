// The application in a page. The browser's own event loop is the message
// loop: Run hands the program over to it and returns no more, leaving the
// main form alive; the page's events and frames reach the forms and timers
// from then on.

#include "platform/Application.h"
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
    // Leaves main without unwinding it, so that what main holds lives on.
    emscripten_exit_with_live_runtime();
    return 0;
}

void EndMessageLoop() {
    if (gRunning)
        EndPage();
}

// The page's events and frames come while the program has handed the time
// back to the browser: a wait sleeps in short steps (only a program built to
// sleep, a test, waits so), and runs the ticks that fell due between them. A
// wait inside a handler run during such a sleep (a tick's) cannot sleep
// again: it runs the ticks as they fall due, and the page's events wait.
// The system takes no options of the command line.
const TToolkitOptions& ToolkitOptions() {
    static const TToolkitOptions kNone;
    return kNone;
}

void ProcessMessagesFor(int AMilliseconds) {
    static bool sleeping = false;
    const double end = PageNow() + AMilliseconds;
    for (double now = PageNow(); now < end; now = PageNow()) {
        RunDueTicks(now);
        if (!sleeping) {
            sleeping = true;
            emscripten_sleep(1);
            sleeping = false;
        }
    }
    RunDueTicks(PageNow());
}
