#pragma once
// Whether another open file description holds a lock anywhere on a file, as
// a test or benchmark watches the nodes' locks from outside.

#include <fcntl.h>

namespace kit::testing {

inline bool AnyLockHeld(int fd) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

}  // namespace kit::testing
