/*
 * Opens Unix stream sockets for tests, each step building on the one before: a path becomes an
 * address, BindUnix() claims it, ListenUnix() starts listening on it.
 */
#include "tests/support/unix_socket.h"

#include <sys/socket.h>

#include <stdexcept>

#include "kit/platform/os/unix_address.h"
#include "tests/support/system_calls.h"

namespace kit::testing {
namespace {

// Throws for a path that gives no address, so the callers below need no check of their own.
UnixAddress AddressOf(const std::string& path) {
    const std::optional<UnixAddress> address = UnixAddressOf(path);
    if (!address) throw std::invalid_argument("no socket name: " + path);
    return *address;
}

}  // namespace

UniqueFd ConnectUnix(const std::string& path) {
    const UnixAddress address = AddressOf(path);
    UniqueFd fd = CheckFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    // Any connect failure returns an empty descriptor instead of throwing, so a test can knock
    // repeatedly until a door listens.
    if (::connect(fd.Get(), address.Generic(), address.Length()) != 0) return UniqueFd();
    return fd;
}

UniqueFd BindUnix(const std::string& path) {
    const UnixAddress address = AddressOf(path);
    UniqueFd fd = CheckFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    CheckCall(::bind(fd.Get(), address.Generic(), address.Length()), "bind " + path);
    return fd;
}

UniqueFd ListenUnix(const std::string& path) {
    UniqueFd fd = BindUnix(path);
    CheckCall(::listen(fd.Get(), 1), "listen " + path);
    return fd;
}

}  // namespace kit::testing
