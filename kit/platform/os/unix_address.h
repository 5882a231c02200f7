#pragma once
// The address of a Unix stream socket named by a path, as bind() and
// connect() take it.

#include <sys/socket.h>
#include <sys/un.h>

#include <optional>
#include <string_view>

namespace kit {

struct UnixAddress {
    sockaddr_un Address{};

    const sockaddr* Generic() const { return reinterpret_cast<const sockaddr*>(&Address); }
    socklen_t Length() const { return sizeof Address; }
    const char* Path() const { return Address.sun_path; }
};

// Nothing for an empty path or one too long for a socket's name.
std::optional<UnixAddress> UnixAddressOf(std::string_view path);

}  // namespace kit
