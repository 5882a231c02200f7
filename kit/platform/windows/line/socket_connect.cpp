#include "kit/platform/windows/line/socket_connect.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <memory>

namespace kit {
namespace {

// Connects without blocking beyond the timeout, so that an unreachable
// host ends the attempt. 0, or the Winsock error.
int ConnectWithin(SOCKET socket, const sockaddr* address, int length) {
    u_long nonBlocking = 1;
    if (::ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) return ::WSAGetLastError();
    if (::connect(socket, address, length) == 0) return 0;
    if (const int error = ::WSAGetLastError(); error != WSAEWOULDBLOCK) return error;
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    timeval limit{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
    const int ready = ::select(0, nullptr, &writable, &failed, &limit);
    if (ready == SOCKET_ERROR) return ::WSAGetLastError();
    if (ready == 0) return WSAETIMEDOUT;
    int error = 0;
    int size = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
        return ::WSAGetLastError();
    return error;
}

}  // namespace

UniqueSocket ConnectSocket(const ConnectTarget& target, std::string& why) {
    if (!target.SocketPath.empty()) {
        why = "a Windows door connects to a port (CONNECT=port or host:port), not to a path";
        return {};
    }
    if (!WinsockReady()) {
        why = "Winsock did not start";
        return {};
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(target.Host.c_str(), target.Port.c_str(), &hints, &found);
        error != 0) {
        why = WinsockErrorText(error);
        return {};
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        UniqueSocket socket(::WSASocketW(a->ai_family, a->ai_socktype, a->ai_protocol, nullptr, 0,
                                         WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
        const int error =
            socket ? ConnectWithin(socket.Get(), a->ai_addr, static_cast<int>(a->ai_addrlen))
                   : ::WSAGetLastError();
        if (error == 0) return socket;
        why = WinsockErrorText(error);
    }
    return {};
}

}  // namespace kit
