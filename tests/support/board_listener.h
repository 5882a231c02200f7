#pragma once
// The board's end of a line the door connects back to (CONNECT=): a
// listening socket, the name the door is given for it, and the connection
// once the door makes it.

#include <string>

#include "kit/platform/os/descriptor.h"
#include "tests/support/fd_stream.h"

namespace kit::testing {

struct BoardListener {
    UniqueFd Fd;
    std::string Target;
};

// A TCP socket on 127.0.0.1 at a port the system picks; the target is the port.
BoardListener ListenOnLoopback();
// The door's connection, once it comes (within the end-to-end time limit).
FdStream AcceptDoor(const BoardListener& listener);

}  // namespace kit::testing
