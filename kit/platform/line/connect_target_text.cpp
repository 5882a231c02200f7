// The text of a CONNECT= target, read alike on every system.

#include <algorithm>
#include <string>

#include "kit/platform/line/connect_target.h"

namespace kit {
namespace {

constexpr std::string_view kDefaultHost = "127.0.0.1";

// The length check comes before stoi, which then sees at most 99999 and cannot overflow; the digit
// check keeps out signs and spaces. "65535" passes, "65536" does not.
bool ValidPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int number = std::stoi(std::string(port));
    return number >= 1 && number <= 65535;
}

}  // namespace

std::optional<ConnectTarget> ParseConnectTarget(std::string_view text) {
    ConnectTarget target;
    if (text.starts_with('/')) {
        target.SocketPath = text;
        return target;
    }

    // Splitting at the last colon keeps a v6 address whole: "[::1]:23" gives "[::1]" and "23", and
    // the brackets then go. "23" alone gets the default host, but ":23" has an empty host and is
    // refused.
    const std::size_t colon = text.rfind(':');
    std::string_view host = colon == std::string_view::npos ? kDefaultHost : text.substr(0, colon);
    const std::string_view port = colon == std::string_view::npos ? text : text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host.empty() || !ValidPort(port)) return std::nullopt;
    target.Host = host;
    target.Port = port;
    return target;
}

}  // namespace kit
