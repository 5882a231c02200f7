#include "tools/doorconsole/door_link.h"

#include <sys/socket.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/platform/console/console_protocol.h"
#include "kit/platform/os/unix_address.h"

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
    const std::optional<kit::UnixAddress> address = kit::UnixAddressOf(path);
    if (!address) return {{}, "The name is too long: " + path};

    kit::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd || ::connect(fd.Get(), address->Generic(), address->Length()) != 0) {
        return {{}, "No door to attach to at " + where + ": " + std::strerror(errno)};
    }
    const std::string line = FirstLine(fd.Get());
    if (line.empty()) return {{}, "The door at " + where + " closed the connection."};
    if (line[0] == kit::kConsoleRefused) return {{}, line.substr(1)};
    if (line[0] != kit::kConsoleAttached) return {{}, "No door's console socket: " + path};
    return {std::move(fd), {}};
}

}  // namespace doorconsole
