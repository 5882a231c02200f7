#pragma once
// The connection a door makes on Windows for its caller's line (CONNECT=):
// a TCP port on this machine or another. Local stream sockets named by a
// path are the Linux boards' way; a Windows board listens on a port.

#include <string>

#include "kit/platform/line/connect_target.h"
#include "kit/platform/windows/line/winsock.h"

namespace kit {

// A connected socket, not inherited by the sysop's shell; an empty one,
// with the reason in `why`, when the name does not resolve or nothing
// answers within a few seconds.
UniqueSocket ConnectSocket(const ConnectTarget& target, std::string& why);

}  // namespace kit
