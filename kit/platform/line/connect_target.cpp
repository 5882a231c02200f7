/*
 * Opens a stream connection to a parsed target, over a local socket when SocketPath is set and
 * otherwise over the network. Both ways create a non-blocking, close-on-exec socket and hand it to
 * ConnectWithin, which bounds the wait. Success returns the descriptor, still non-blocking;
 * failure returns an empty one with the reason in `why`.
 */
#include "kit/platform/line/connect_target.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "kit/platform/os/unix_address.h"

namespace kit {
namespace {

// Connects without blocking beyond the timeout, so that SIGTERM from the
// board and an unreachable host both end the attempt. 0, or the error.
int ConnectWithin(int fd, const sockaddr* address, socklen_t length) {
    if (::connect(fd, address, length) == 0) return 0;
    if (errno != EINPROGRESS) return errno;
    pollfd watch{fd, POLLOUT, 0};
    const int ready = ::poll(&watch, 1, kConnectTimeoutMs);
    if (ready < 0) return errno;
    if (ready == 0) return ETIMEDOUT;
    // Writable only means the attempt is over: a refused connection wakes poll() too. SO_ERROR
    // tells which, 0 for connected or an error such as ECONNREFUSED.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

UniqueFd ConnectLocal(const std::string& path, std::string& why) {
    const std::optional<UnixAddress> address = UnixAddressOf(path);
    if (!address) {
        why = "the path is too long for a socket";
        return {};
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const int error = fd ? ConnectWithin(fd.Get(), address->Generic(), address->Length()) : errno;
    if (error == 0) return fd;
    why = std::strerror(error);
    return {};
}

UniqueFd ConnectNetwork(const std::string& host, const std::string& port, std::string& why) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); error != 0) {
        why = ::gai_strerror(error);
        return {};
    }
    // Frees the whole list on every way out, including the return from inside the loop.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
    // Addresses are tried in the resolver's order, each with its own timeout. If the first refuses
    // and the second answers, the second is returned while `why` still holds the first's error, so
    // `why` counts only when the descriptor is empty.
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        UniqueFd fd(
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol));
        const int error = fd ? ConnectWithin(fd.Get(), a->ai_addr, a->ai_addrlen) : errno;
        if (error == 0) return fd;
        why = std::strerror(error);
    }
    return {};
}

}  // namespace

UniqueFd ConnectTo(const ConnectTarget& target, std::string& why) {
    if (!target.SocketPath.empty()) return ConnectLocal(target.SocketPath, why);
    return ConnectNetwork(target.Host, target.Port, why);
}

}  // namespace kit
