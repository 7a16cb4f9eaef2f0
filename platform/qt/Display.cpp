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

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <algorithm>
#include <string>
#include <vector>

#include <cerrno>
#include <cstddef>
#include <cstdint>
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

// A connection to a local socket by path, or -1; a leading '@' names one in
// the abstract namespace.
int ConnectLocal(const std::string& APath) {
    sockaddr_un address{};
    if (APath.empty() || APath.size() >= sizeof address.sun_path)
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, APath.data(), APath.size());
    if (APath[0] == '@')
        address.sun_path[0] = '\0';
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    if (!ConnectWithin(s, reinterpret_cast<sockaddr*>(&address),
                       socklen_t(offsetof(sockaddr_un, sun_path) + APath.size() +
                                 (APath[0] == '@' ? 0 : 1)))) {
        close(s);
        return -1;
    }
    return s;
}

bool ReachesLocal(const std::string& APath) {
    const int s = ConnectLocal(APath);
    if (s >= 0)
        close(s);
    return s >= 0;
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
enum class TXAnswer { Accepted, Refused, NoSuchScreen, Silent };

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
        int screen = 0;
        xcb_connection_t* connection = xcb_connect(ADisplay.c_str(), &screen);
        const int error = xcb_connection_has_error(connection);
        if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
            _exit(2);
        if (error)
            _exit(1);
        if (screen >= xcb_setup_roots_length(xcb_get_setup(connection)))
            _exit(2);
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
    int status = 0;
    waitpid(child, &status, 0);
    if (polled != 1)
        return TXAnswer::Silent;
    return WIFEXITED(status) && WEXITSTATUS(status) == 2 ? TXAnswer::NoSuchScreen
                                                         : TXAnswer::Refused;
}

// Where a Wayland compositor's socket is: a path, or a name in the runtime
// folder.
std::string WaylandSocket(const std::string& AName) {
    if (!AName.empty() && AName[0] == '/')
        return AName;
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return runtime.empty() ? "" : runtime + "/" + AName;
}

// What a Wayland socket does with the protocol's first round trip.
enum class TWaylandAnswer { Answers, Silent, Nobody };

// Sends wl_display.sync and waits, within the same bound as for X, for any
// event back: a compositor that accepts the connection but never answers
// would hold the toolkit for ever.
TWaylandAnswer AnswerOfWayland(const std::string& AName) {
    const std::string path = WaylandSocket(AName);
    const int s = path.empty() ? -1 : ConnectLocal(path);
    if (s < 0)
        return TWaylandAnswer::Nobody;
    // Object 1 (the display), request 0 (sync) of 12 bytes, new callback 2.
    const std::uint32_t sync[] = {1, (12u << 16) | 0u, 2};
    bool answered = send(s, sync, sizeof sync, MSG_NOSIGNAL) == ssize_t(sizeof sync);
    if (answered) {
        pollfd reply{s, POLLIN, 0};
        int polled;
        while ((polled = poll(&reply, 1, kConnectMilliseconds)) < 0 && errno == EINTR) {
        }
        std::uint32_t event[2];
        answered =
            polled == 1 && recv(s, event, sizeof event, MSG_DONTWAIT) == ssize_t(sizeof event);
    }
    close(s);
    return answered ? TWaylandAnswer::Answers : TWaylandAnswer::Silent;
}

std::string Described(const char* AName, const std::string& AValue) {
    return std::string(AName) + (AValue.empty() ? " is unset" : " (" + AValue + ") has no server");
}

// The toolkit's platforms a list asks for ("wayland;xcb"), each by its name
// (without ":arguments").
std::vector<std::string> PlatformNames(const std::string& AList) {
    std::vector<std::string> names;
    std::size_t from = 0;
    while (from <= AList.size()) {
        const std::size_t end = std::min(AList.find(';', from), AList.size());
        const std::string entry = AList.substr(from, end - from);
        const std::string name = entry.substr(0, entry.find(':'));
        if (!name.empty())
            names.push_back(name);
        from = end + 1;
    }
    return names;
}

std::string MissingServer(const std::string& APlatform, const std::string& ADisplay) {
    const std::string& platform = APlatform;
    const std::vector<std::string> names = PlatformNames(platform);
    const auto asks = [&names](const std::string& AKind) {
        return names.empty() ||
               std::any_of(names.begin(), names.end(),
                           [&](const std::string& AName) { return AName.starts_with(AKind); });
    };
    // A platform asked for by name that is neither X11 nor Wayland (offscreen,
    // a VNC server of the toolkit's own) needs no display server.
    const bool x11 = asks("xcb"), wayland = asks("wayland");
    if (!x11 && !wayland)
        return "";
    // -display goes before DISPLAY, as the toolkit takes it.
    const std::string display = ADisplay.empty() ? Env("DISPLAY") : ADisplay;
    const char* displayName = ADisplay.empty() ? "DISPLAY" : "-display";
    const std::string waylandDisplay = Env("WAYLAND_DISPLAY");
    const bool xListens = x11 && !display.empty() && ReachesX(display);
    const TXAnswer xAnswer = xListens ? AnswerOfX(display) : TXAnswer::Silent;
    const TWaylandAnswer waylandAnswer = wayland && !waylandDisplay.empty()
                                             ? AnswerOfWayland(waylandDisplay)
                                             : TWaylandAnswer::Nobody;
    if (xListens && xAnswer == TXAnswer::Accepted) {
        // The toolkit would try a compositor that never answers first, and
        // wait on it for ever: it is sent to the X server that does.
        if (waylandAnswer == TWaylandAnswer::Silent)
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        return "";
    }
    if (waylandAnswer == TWaylandAnswer::Answers)
        return "";
    if (waylandAnswer == TWaylandAnswer::Silent && !xListens)
        return "no display: the compositor at WAYLAND_DISPLAY (" + waylandDisplay +
               ") does not answer";
    if (xListens && xAnswer == TXAnswer::NoSuchScreen)
        return "no display: the X server at " + std::string(displayName) + " (" + display +
               ") has no screen " + display.substr(display.rfind('.') + 1);
    if (xListens)
        return xAnswer == TXAnswer::Refused
                   ? "no display: the X server at " + std::string(displayName) + " (" + display +
                         ") refused the connection (is XAUTHORITY right?)"
                   : "no display: " + std::string(displayName) + " (" + display +
                         ") does not answer as an X server";
    // Only the servers of the platform asked for were tried.
    std::string tried = x11 ? Described(displayName, display) : "";
    if (wayland)
        tried += (tried.empty() ? "" : " and ") + Described("WAYLAND_DISPLAY", waylandDisplay);
    return "no display: " + (platform.empty() ? "" : "QT_QPA_PLATFORM=" + platform + ": ") + tried;
}

// The value of a toolkit option of the command line (with one dash or
// two), or empty.
std::string OptionValue(const std::vector<std::string>& AOptions, const std::string& AName) {
    for (std::size_t i = 0; i + 1 < AOptions.size(); ++i)
        if (AOptions[i] == "-" + AName || AOptions[i] == "--" + AName)
            return AOptions[i + 1];
    return "";
}

// The platforms the toolkit has, by the names its plugins answer to.
std::vector<std::string> KnownPlatforms(const std::string& APluginPath) {
    std::vector<std::string> folders;
    if (!APluginPath.empty())
        folders.push_back(APluginPath);
    for (const QString& path : qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(':'))
        if (!path.isEmpty())
            folders.push_back(path.toStdString());
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
    std::vector<std::string> names;
    for (const std::string& folder : folders)
        for (const QFileInfo& file :
             QDir(QString::fromStdString(folder)).entryInfoList(QDir::Files)) {
            // The plugin's metadata, read without loading it.
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue& key : meta.value("MetaData").toObject().value("Keys").toArray())
                names.push_back(key.toString().toLower().toStdString());
        }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string Joined(const std::vector<std::string>& AWords) {
    std::string joined;
    for (const std::string& word : AWords)
        joined += (joined.empty() ? "" : ", ") + word;
    return joined;
}

// What a platform that draws on the machine's own screen needs, where the
// machine lacks it: empty when it has it, or for any other platform.
std::string MissingDevice(const std::string& APlatform) {
    if (APlatform == "linuxfb") {
        const std::string device =
            Env("QT_QPA_FB_DEVICE").empty() ? "/dev/fb0" : Env("QT_QPA_FB_DEVICE");
        if (access(device.c_str(), R_OK | W_OK) != 0)
            return "the platform linuxfb needs the framebuffer " + device + ", which " +
                   (access(device.c_str(), F_OK) == 0 ? "it may not use" : "this machine lacks");
    }
    if (APlatform == "eglfs" && !QDir("/dev/dri").exists())
        return "the platform eglfs needs a graphics card (/dev/dri), which this machine lacks";
    return "";
}

} // namespace

void ReleaseDisplayCheck() {
    if (gHeldCheck.Child < 0)
        return;
    close(gHeldCheck.Hold);
    waitpid(gHeldCheck.Child, nullptr, 0);
    gHeldCheck = {};
}

std::string MissingDisplay(const std::vector<std::string>& AToolkitOptions) {
    // The command line's options go before the environment's, as the
    // toolkit takes them.
    const std::string asked = OptionValue(AToolkitOptions, "platform");
    const std::string platforms = asked.empty() ? Env("QT_QPA_PLATFORM") : asked;
    const std::vector<std::string> names = PlatformNames(platforms);
    if (!names.empty()) {
        const std::vector<std::string> known =
            KnownPlatforms(OptionValue(AToolkitOptions, "platformpluginpath"));
        const auto isKnown = [&known](const std::string& AName) {
            return std::find(known.begin(), known.end(), AName) != known.end();
        };
        if (std::none_of(names.begin(), names.end(), isKnown))
            return "no display: " +
                   (asked.empty() ? "QT_QPA_PLATFORM=" + platforms : "-platform " + platforms) +
                   ": the toolkit has no such platform" +
                   (known.empty() ? "" : " (it has " + Joined(known) + ")");
        if (names.size() == 1)
            if (const std::string missing = MissingDevice(names[0]); !missing.empty())
                return "no display: " + missing;
    }
    return MissingServer(platforms, OptionValue(AToolkitOptions, "display"));
}
