#include "tools/doorconsole/door_link.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "kit/platform/console/console_directory.h"
#include "kit/platform/console/console_protocol.h"
#include "kit/platform/os/unix_address.h"

namespace doorconsole {
namespace {

// How long a door may take to greet; a listener that says nothing is no door.
constexpr int kGreetingMs = 5000;

// The door's first line, without its line end; nothing when the connection
// closed or nothing came in time. A byte at a time, so that nothing after
// it is taken.
std::optional<std::string> FirstLine(int fd) {
    std::string line;
    int leftMs = kGreetingMs;
    while (line.size() < kit::kConsoleGreetingLimit) {
        pollfd watch{fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, leftMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        line += c;
    }
    return line;
}

// The user a listening socket's owner runs as; nothing when unknown.
std::optional<uid_t> ListeningUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return std::nullopt;
    return credentials.uid;
}

std::string Uid(uid_t uid) {
    return "uid " + std::to_string(uid);
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        shown += escaped;
    }
    return shown;
}

DoorLink AttachToDoor(const std::string& directory, int node) {
    const std::string path = kit::ConsoleSocketPath(directory, node);
    const std::string where = "node " + std::to_string(node) + " (" + path + ")";
    // Where another user may make files, the socket may be an impostor's.
    std::string why;
    const std::optional<uid_t> owner = kit::PrivateDirectoryOwner(directory, why);
    if (!owner) return {{}, "Not attaching to " + where + ": " + why + "."};
    const std::optional<kit::UnixAddress> address = kit::UnixAddressOf(path);
    if (!address) return {{}, "The name is too long: " + path};

    kit::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd || ::connect(fd.Get(), address->Generic(), address->Length()) != 0) {
        return {{}, "No door to attach to at " + where + ": " + std::strerror(errno)};
    }
    const std::optional<uid_t> listener = ListeningUser(fd.Get());
    if (listener != owner) {
        return {{},
                "Refused " + where + ": it listens as " +
                    (listener ? Uid(*listener) : std::string("an unknown user")) + ", but " +
                    directory + " belongs to " + Uid(*owner) + "."};
    }
    const std::optional<std::string> line = FirstLine(fd.Get());
    if (!line) return {{}, "No greeting from " + where + " in time; not a door's console."};
    if (line->empty()) return {{}, "The door at " + where + " closed the connection."};
    if ((*line)[0] == kit::kConsoleRefused) return {{}, Printable(line->substr(1))};
    if ((*line)[0] != kit::kConsoleAttached) return {{}, "No door's console socket: " + path};
    return {std::move(fd), {}};
}

}  // namespace doorconsole
