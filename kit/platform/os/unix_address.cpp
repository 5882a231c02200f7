/*
 * Turns a path into a socket address.
 */
#include "kit/platform/os/unix_address.h"

#include <cstring>

namespace kit {

std::optional<UnixAddress> UnixAddressOf(std::string_view path) {
    UnixAddress unix;
    // Leaves room for the closing zero: 108 bytes hold 107.
    if (path.empty() || path.size() >= sizeof unix.Address.sun_path) return std::nullopt;
    unix.Address.sun_family = AF_UNIX;
    std::memcpy(unix.Address.sun_path, path.data(), path.size());
    return unix;
}

}  // namespace kit
