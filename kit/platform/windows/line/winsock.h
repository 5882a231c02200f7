#pragma once
// Winsock for the caller's line: started once for the program, before its
// first socket call, and the socket handles the door owns.

#include <winsock2.h>

#include <string>
#include <utility>

namespace kit {

// False when Winsock cannot start; then no socket works.
bool WinsockReady();

// A socket of the door's own, closed with the object.
class UniqueSocket {
public:
    UniqueSocket() = default;
    explicit UniqueSocket(SOCKET socket) : socket_(socket) {}
    ~UniqueSocket() { Reset(); }
    UniqueSocket(UniqueSocket&& other) noexcept : socket_(other.Release()) {}
    UniqueSocket& operator=(UniqueSocket&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueSocket(const UniqueSocket&) = delete;
    UniqueSocket& operator=(const UniqueSocket&) = delete;

    SOCKET Get() const { return socket_; }
    explicit operator bool() const { return socket_ != INVALID_SOCKET; }
    void Reset(SOCKET socket = INVALID_SOCKET) {
        if (socket_ != INVALID_SOCKET && socket_ != socket) ::closesocket(socket_);
        socket_ = socket;
    }
    SOCKET Release() { return std::exchange(socket_, INVALID_SOCKET); }

private:
    SOCKET socket_ = INVALID_SOCKET;
};

// Winsock's words for its error code (WSAGetLastError()).
std::string WinsockErrorText(int error);

}  // namespace kit
