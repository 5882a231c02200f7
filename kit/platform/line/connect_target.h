#pragma once
// Where a door connects to for its caller's line (CONNECT=): "port" on this
// machine, "host:port" ("[v6 address]:port" too), or the path of a local
// stream socket, which starts with "/".

#include <optional>
#include <string>
#include <string_view>

#include "kit/platform/os/descriptor.h"

namespace kit {

// A board that asks the door to connect back is listening already; this
// only keeps a wrong address from holding the caller for minutes.
inline constexpr int kConnectTimeoutMs = 10000;

struct ConnectTarget {
    std::string SocketPath;  // a local socket; Host and Port are then empty
    std::string Host;
    std::string Port;

    bool operator==(const ConnectTarget&) const = default;
};

// Nothing when the text names no target (no port, a port outside 1..65535).
std::optional<ConnectTarget> ParseConnectTarget(std::string_view text);

// A connected stream socket, close-on-exec; an empty descriptor, with the
// reason in `why`, when the name does not resolve or nothing answers within
// a few seconds.
UniqueFd ConnectTo(const ConnectTarget& target, std::string& why);

}  // namespace kit
