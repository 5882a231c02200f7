#pragma once
// The checks that turn a failed system call into an exception a test
// reports, over the kit's owned descriptor.

#include <cerrno>
#include <string>
#include <system_error>

#include "kit/platform/os/descriptor.h"

namespace kit::testing {

[[noreturn]] inline void ThrowSystemError(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The result of a call that returns -1 on failure.
inline int CheckCall(int result, const std::string& what) {
    if (result < 0) ThrowSystemError(what);
    return result;
}

inline UniqueFd CheckFd(int fd, const std::string& what) {
    return UniqueFd(CheckCall(fd, what));
}

}  // namespace kit::testing
