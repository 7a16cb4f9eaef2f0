// The application over QApplication.

#include "platform/Application.h"

#include "platform/ErrorHandler.h"
#include "platform/Types.h"
#include "platform/qt/QtDisplay.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The platform's own style, with windows in the classic button face. The
// colour is set where the style makes its palette, not on the application:
// a palette set there is resolved anew for every widget, and the style
// caches what it draws (a push button's bevel, a window's icon) under a key
// made from the palette, so each about box shown would add its own entries.
class TClassicFaceStyle : public QProxyStyle {
public:
    using QProxyStyle::polish;
    void polish(QPalette& APalette) override {
        QProxyStyle::polish(APalette);
        APalette.setColor(QPalette::Window, QtColor(clBtnFace));
    }
};

// Whether Run's loop is going: told to end when none runs, the toolkit would
// end every loop started after, a modal box's too.
bool gRunning = false;

class TQtApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* AReceiver, QEvent* AEvent) override {
        // Our handlers guard themselves; this catches what slips past them.
        try {
            return QApplication::notify(AReceiver, AEvent);
        } catch (...) {
            HandleException(std::current_exception());
            return false;
        }
    }
};

// The scale factors a screen can show the window at. The toolkit takes any
// factor it is given: at 0 it opens no window at all and says nothing, at
// 50 or -3 it asks for one tens of thousands of pixels wide, and below 1 it
// paints the window at full size into a smaller one, which shows only part
// of the well. A scene pixel is never smaller than the screen's.
constexpr double kLeastScale = 1, kMostScale = 8;

// Brings QT_SCALE_FACTOR within those, saying so in one line, before the
// toolkit reads it.
struct TSaneScaleFactor {
    TSaneScaleFactor() {
        const char* value = std::getenv("QT_SCALE_FACTOR");
        if (!value || !*value)
            return;
        char* end = nullptr;
        const double asked = std::strtod(value, &end);
        const bool number = end != value && *end == '\0' && std::isfinite(asked);
        const double used = number ? std::clamp(asked, kLeastScale, kMostScale) : 1.0;
        if (number && used == asked)
            return;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", used);
        std::fprintf(stderr, "KobbletSimp: QT_SCALE_FACTOR=%s is %s; using %s\n", value,
                     number ? "outside 1 to 8" : "no number", shown);
        setenv("QT_SCALE_FACTOR", shown, 1);
    }
};

// SIGINT, SIGTERM and SIGHUP close the windows as the close box would, so
// the program ends as it does from its menu. A handler may do next to
// nothing, so it only wakes the event loop through a socket pair.
int gSignalSocket[2] = {-1, -1};

void OnEndingSignal(int) {
    const char wake = 1;
    [[maybe_unused]] const auto written = write(gSignalSocket[0], &wake, 1);
}

class TEndingSignals {
public:
    TEndingSignals() {
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalSocket) != 0)
            return;
        FNotifier = std::make_unique<QSocketNotifier>(gSignalSocket[1], QSocketNotifier::Read);
        QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [] {
            char wake;
            [[maybe_unused]] const auto read_ = read(gSignalSocket[1], &wake, 1);
            QApplication::closeAllWindows();
            // A window that is not the main one closes without ending the loop.
            QCoreApplication::exit(0);
        });
        struct sigaction action {};
        action.sa_handler = OnEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        // A signal ignored by whoever started the program (nohup) stays so.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction was {};
            if (sigaction(signal, nullptr, &was) == 0 && was.sa_handler != SIG_IGN &&
                sigaction(signal, &action, nullptr) == 0)
                FCaught.push_back(signal);
        }
    }
    ~TEndingSignals() {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        for (const int signal : FCaught)
            sigaction(signal, &action, nullptr);
        FNotifier.reset();
        for (int& end : gSignalSocket)
            if (end >= 0) {
                close(end);
                end = -1;
            }
    }

private:
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::vector<int> FCaught;
};

} // namespace

struct TApplication::TSystem {
    TSaneScaleFactor ScaleFactor;
    TQtApplication Application;
    TEndingSignals EndingSignals;
    TSystem(int& argc, char** argv) : Application(argc, argv) { ReleaseDisplayCheck(); }
};

TApplication::TApplication(int& argc, char** argv)
    : FSystem(std::make_unique<TSystem>(argc, argv)) {
    // Windows are painted in the button-face colour of the classic scheme,
    // and carry the program's icon.
    QApplication::setStyle(new TClassicFaceStyle);
    QApplication::setWindowIcon(QIcon(kProgramIcon));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName("org.example.kobblet");
    // The loop ends when the main form closes, as the forms decide.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() = default;

int TApplication::Run() {
    gRunning = true;
    const int result = QApplication::exec();
    gRunning = false;
    return result;
}

void EndMessageLoop() {
    if (gRunning)
        QCoreApplication::exit(0);
}

// Qt's own options on Linux (QGuiApplication's and QApplication's).
const TToolkitOptions& ToolkitOptions() {
    static const TToolkitOptions kOptions{
        .WithValue = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                      "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-display", "-geometry",
                      "-style", "-stylesheet", "-session", "-name", "-title", "-qmljsdebugger"},
        .Flags = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"},
        .InTheUsage = "toolkit options such as -platform NAME"};
    return kOptions;
}

void ProcessMessagesFor(int AMilliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
