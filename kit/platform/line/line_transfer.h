#pragma once
// One read or write on a line's descriptor that never waits: it goes on
// after an interruption and tells "nothing now" (EAGAIN) from the other side
// being gone (the end of a read stream, EIO, EPIPE, a reset connection).

#include <sys/types.h>

#include <cerrno>
#include <cstddef>

namespace kit {

enum class Direction { In, Out };

// `call` does the system call and returns its result. The bytes moved, or
// 0; `lost` is set once the other side has gone.
template <typename Call>
std::size_t Transfer(Direction direction, bool& lost, Call call) {
    if (lost) return 0;
    for (;;) {
        const ssize_t moved = call();
        if (moved > 0) return static_cast<std::size_t>(moved);
        if (moved == 0) {
            lost = direction == Direction::In;
            return 0;
        }
        if (errno == EINTR) continue;
        lost = errno != EAGAIN && errno != EWOULDBLOCK;
        return 0;
    }
}

}  // namespace kit
