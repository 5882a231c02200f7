/*
 * Opens a listening socket on the loopback address and later accepts a door's connection on it.
 * ListenOnLoopback has to come first: its Target is what the door is given, and AcceptDoor waits
 * on its Fd.
 */
#include "tests/support/board_listener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "tests/support/deadline.h"
#include "tests/support/system_calls.h"

namespace kit::testing {

BoardListener ListenOnLoopback() {
    UniqueFd fd = CheckFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    CheckCall(::bind(fd.Get(), generic, length), "bind");
    CheckCall(::listen(fd.Get(), 1), "listen");
    // The port was left at 0 for bind(), so the system's choice is known only once this call has
    // written it into address.
    CheckCall(::getsockname(fd.Get(), generic, &length), "getsockname");
    return {std::move(fd), std::to_string(ntohs(address.sin_port))};
}

FdStream AcceptDoor(const BoardListener& listener) {
    pollfd watch{listener.Fd.Get(), POLLIN, 0};
    CheckCall(::poll(&watch, 1, static_cast<int>(kE2eTimeout.count())), "poll");
    return FdStream(UniqueFd(::accept4(listener.Fd.Get(), nullptr, nullptr, SOCK_CLOEXEC)));
}

}  // namespace kit::testing
