/*
 * Makes both ends of a connected stream inside the test process, either as a socket pair or over
 * loopback TCP, and keeps them in one object until the child's end is handed over. Every socket is
 * close-on-exec, since a stray copy in a spawned program would hold the connection open after
 * CloseChildEnd().
 */
#include "tests/support/socket_pair_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace kit::testing {

SocketPairPeer SocketPairPeer::Unix() {
    int ends[2];
    CheckCall(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), "socketpair");
    return SocketPairPeer(UniqueFd(ends[0]), UniqueFd(ends[1]));
}

SocketPairPeer SocketPairPeer::Tcp() {
    UniqueFd listener = CheckFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one; getsockname() below writes it back into address,
    // which connect() then uses.
    address.sin_port = 0;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    CheckCall(::bind(listener.Get(), generic, length), "bind");
    CheckCall(::listen(listener.Get(), 1), "listen");
    CheckCall(::getsockname(listener.Get(), generic, &length), "getsockname");

    // A loopback connect completes against the backlog before accept().
    UniqueFd caller = CheckFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    CheckCall(::connect(caller.Get(), generic, length), "connect");
    UniqueFd door = CheckFd(::accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC), "accept4");
    return SocketPairPeer(std::move(caller), std::move(door));
}

}  // namespace kit::testing
