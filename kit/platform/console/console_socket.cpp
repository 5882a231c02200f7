#include "kit/platform/console/console_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/platform/os/unix_address.h"

namespace kit {
namespace {

// How many consoles may knock before the door takes them in.
constexpr int kBacklog = 4;

// The socket file made with mode 0600 from the start: no moment at which
// another user could connect.
int BindPrivate(int fd, const UnixAddress& address) {
    const mode_t found = ::umask(0177);
    const int result = ::bind(fd, address.Generic(), address.Length());
    const int error = errno;
    ::umask(found);
    errno = error;
    return result;
}

// True when the name is a socket nobody listens on any more.
bool LeftBehind(const UnixAddress& address) {
    struct stat status {};
    if (::lstat(address.Path(), &status) != 0 || !S_ISSOCK(status.st_mode)) return false;
    const UniqueFd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    return probe && ::connect(probe.Get(), address.Generic(), address.Length()) != 0 &&
           errno == ECONNREFUSED;
}

}  // namespace

ConsoleSocket::ConsoleSocket(UniqueFd listening, std::string path)
    : fd_(std::move(listening)), path_(std::move(path)) {
    struct stat status {};
    if (::lstat(path_.c_str(), &status) == 0) {
        device_ = status.st_dev;
        inode_ = status.st_ino;
    }
}

ConsoleSocket::~ConsoleSocket() {
    struct stat status {};
    if (::lstat(path_.c_str(), &status) == 0 && status.st_dev == device_ &&
        status.st_ino == inode_) {
        ::unlink(path_.c_str());
    }
}

std::optional<ConsoleKnock> ConsoleSocket::Accept() {
    for (;;) {
        UniqueFd connection(::accept4(fd_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (connection.Get() < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return std::nullopt;
        }
        ucred credentials{};
        socklen_t size = sizeof credentials;
        // A peer whose credentials cannot be read counts as nobody's.
        if (::getsockopt(connection.Get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
            credentials.uid = static_cast<uid_t>(-1);
        return ConsoleKnock{std::move(connection), credentials.uid};
    }
}

std::unique_ptr<ConsoleSocket> ListenForConsole(const std::string& path, std::string& why) {
    const std::optional<UnixAddress> address = UnixAddressOf(path);
    if (!address) {
        why = "the name is too long for a socket";
        return nullptr;
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.Get() < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    int bound = BindPrivate(fd.Get(), *address);
    if (bound != 0 && errno == EADDRINUSE) {
        if (!LeftBehind(*address)) {
            why = "another door listens there";
            return nullptr;
        }
        ::unlink(path.c_str());
        bound = BindPrivate(fd.Get(), *address);
    }
    if (bound != 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    // From here on the name is ours, and goes with the object.
    auto socket = std::make_unique<ConsoleSocket>(std::move(fd), path);
    if (::listen(socket->Fd(), kBacklog) != 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    return socket;
}

bool MayAttach(uid_t console, uid_t door) {
    return console == door || console == 0;
}

}  // namespace kit
