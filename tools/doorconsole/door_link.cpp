#include "tools/doorconsole/door_link.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/platform/console/console_protocol.h"

namespace doorconsole {
namespace {

// The door's first line, without its line end; empty when the connection
// closed first. A byte at a time, so that nothing after it is taken.
std::string FirstLine(int fd) {
    std::string line;
    char c;
    while (line.size() < kit::kConsoleGreetingLimit) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        line += c;
    }
    return line;
}

}  // namespace

DoorLink AttachToDoor(const std::string& directory, int node) {
    const std::string path = kit::ConsoleSocketPath(directory, node);
    const std::string where = "node " + std::to_string(node) + " (" + path + ")";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return {{}, "The name is too long: " + path};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    kit::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0 ||
        ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return {{}, "No door to attach to at " + where + ": " + std::strerror(errno)};
    }
    const std::string line = FirstLine(fd.Get());
    if (line.empty()) return {{}, "The door at " + where + " closed the connection."};
    if (line[0] == kit::kConsoleRefused) return {{}, line.substr(1)};
    if (line[0] != kit::kConsoleAttached) return {{}, "No door's console socket: " + path};
    return {std::move(fd), {}};
}

}  // namespace doorconsole
