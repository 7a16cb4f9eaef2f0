#include "platform/Backend.h"
#include "platform/qt/QtDisplay.h"

#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace {

// How long a display server on another host may take to answer.
constexpr int kConnectMilliseconds = 2000;

std::string Env(const char* AName) {
    const char* value = std::getenv(AName);
    return value ? value : "";
}

// Connects the socket within the time limit, without blocking for longer.
bool ConnectWithin(int ASocket, const sockaddr* AAddress, socklen_t ALength) {
    const int flags = fcntl(ASocket, F_GETFL);
    fcntl(ASocket, F_SETFL, flags | O_NONBLOCK);
    if (connect(ASocket, AAddress, ALength) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    pollfd waiting{ASocket, POLLOUT, 0};
    if (poll(&waiting, 1, kConnectMilliseconds) != 1)
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(ASocket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// A local socket by path; a leading '@' names one in the abstract namespace.
bool ReachesLocal(const std::string& APath) {
    sockaddr_un address{};
    if (APath.empty() || APath.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, APath.data(), APath.size());
    if (APath[0] == '@')
        address.sun_path[0] = '\0';
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    const bool reached = ConnectWithin(
        s, reinterpret_cast<sockaddr*>(&address),
        socklen_t(offsetof(sockaddr_un, sun_path) + APath.size() + (APath[0] == '@' ? 0 : 1)));
    close(s);
    return reached;
}

bool ReachesHost(const std::string& AHost, int APort) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(AHost.c_str(), std::to_string(APort).c_str(), &hints, &found) != 0)
        return false;
    bool reached = false;
    for (addrinfo* a = found; a && !reached; a = a->ai_next) {
        const int s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s < 0)
            continue;
        reached = ConnectWithin(s, a->ai_addr, a->ai_addrlen);
        close(s);
    }
    freeaddrinfo(found);
    return reached;
}

// DISPLAY is [host]:number[.screen]; no host, or "unix", means this machine.
bool ReachesX(const std::string& ADisplay) {
    const std::size_t colon = ADisplay.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = ADisplay.substr(0, colon);
    const int number = std::atoi(ADisplay.c_str() + colon + 1);
    if (!host.empty() && host[0] == '/')
        return ReachesLocal(ADisplay); // a socket path, as some systems hand out
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return ReachesLocal("@" + path) || ReachesLocal(path);
    }
    constexpr int kFirstXPort = 6000;
    return ReachesHost(host, kFirstXPort + number);
}

// What an X server that listens says to this program.
enum class TXAnswer { Accepted, Refused, Silent };

// The child that asked the X server, holding its connection open until the
// toolkit has one of its own: a server that resets when its last client
// leaves (Xvfb's default, a kiosk's, the first program of a session) would
// otherwise reset as the check ends, under the toolkit connecting.
struct THeldCheck {
    pid_t Child = -1;
    int Hold = -1; // the child lets go when this is closed
};
THeldCheck gHeldCheck;

// Completes the X handshake in a child process of its own, since a server
// that accepts the connection but never answers would hold the program
// for ever; the toolkit aborts on a refused one, so it is asked first.
TXAnswer AnswerOfX(const std::string& ADisplay) {
    int ready[2], hold[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return TXAnswer::Accepted; // no way to ask: the toolkit will tell
    if (pipe2(hold, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        return TXAnswer::Accepted;
    }
    const pid_t child = fork();
    if (child < 0) {
        for (int end : {ready[0], ready[1], hold[0], hold[1]})
            close(end);
        return TXAnswer::Accepted;
    }
    if (child == 0) {
        close(ready[0]);
        close(hold[1]);
        // What the library says of a refusal is said once, by the program.
        const int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0)
            dup2(nowhere, STDERR_FILENO);
        xcb_connection_t* connection = xcb_connect(ADisplay.c_str(), nullptr);
        if (xcb_connection_has_error(connection))
            _exit(1);
        const char accepted = 1;
        if (write(ready[1], &accepted, 1) != 1)
            _exit(1);
        // Until the program lets go, or ends.
        char ignored;
        while (read(hold[0], &ignored, 1) < 0 && errno == EINTR) {
        }
        xcb_disconnect(connection);
        _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    pollfd answer{ready[0], POLLIN, 0};
    int polled;
    while ((polled = poll(&answer, 1, kConnectMilliseconds)) < 0 && errno == EINTR) {
    }
    char accepted = 0;
    const bool said = polled == 1 && read(ready[0], &accepted, 1) == 1 && accepted == 1;
    close(ready[0]);
    if (said) {
        gHeldCheck = {child, hold[1]};
        return TXAnswer::Accepted;
    }
    close(hold[1]);
    if (polled != 1)
        kill(child, SIGKILL); // silent: it would wait for ever
    waitpid(child, nullptr, 0);
    return polled == 1 ? TXAnswer::Refused : TXAnswer::Silent;
}

bool ReachesWayland(const std::string& AName) {
    if (!AName.empty() && AName[0] == '/')
        return ReachesLocal(AName);
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return !runtime.empty() && ReachesLocal(runtime + "/" + AName);
}

std::string Described(const char* AName, const std::string& AValue) {
    return std::string(AName) + (AValue.empty() ? " is unset" : " (" + AValue + ") has no server");
}

} // namespace

void ReleaseDisplayCheck() {
    if (gHeldCheck.Child < 0)
        return;
    close(gHeldCheck.Hold);
    waitpid(gHeldCheck.Child, nullptr, 0);
    gHeldCheck = {};
}

std::string MissingDisplay(const std::string& APlatform) {
    // The command line's -platform goes before the environment's, as the
    // toolkit takes them.
    const std::string platform = APlatform.empty() ? Env("QT_QPA_PLATFORM") : APlatform;
    // A platform asked for by name that is neither X11 nor Wayland (offscreen,
    // a VNC server of the toolkit's own) needs no display server.
    const bool x11 = platform.empty() || platform.starts_with("xcb");
    const bool wayland = platform.empty() || platform.starts_with("wayland");
    if (!x11 && !wayland)
        return "";
    const std::string display = Env("DISPLAY"), waylandDisplay = Env("WAYLAND_DISPLAY");
    const bool xListens = x11 && !display.empty() && ReachesX(display);
    const TXAnswer xAnswer = xListens ? AnswerOfX(display) : TXAnswer::Silent;
    if (xListens && xAnswer == TXAnswer::Accepted)
        return "";
    if (wayland && !waylandDisplay.empty() && ReachesWayland(waylandDisplay))
        return "";
    if (xListens)
        return xAnswer == TXAnswer::Refused
                   ? "no display: the X server at DISPLAY (" + display +
                         ") refused the connection (is XAUTHORITY right?)"
                   : "no display: DISPLAY (" + display + ") does not answer as an X server";
    // Only the servers of the platform asked for were tried.
    std::string tried = x11 ? Described("DISPLAY", display) : "";
    if (wayland)
        tried += (tried.empty() ? "" : " and ") + Described("WAYLAND_DISPLAY", waylandDisplay);
    return "no display: " + (platform.empty() ? "" : "QT_QPA_PLATFORM=" + platform + ": ") + tried;
}
