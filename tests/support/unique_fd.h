#pragma once
// One owned file descriptor, closed when the owner goes, and the checks that
// turn a failed system call into an exception a test reports.

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace kit::testing {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~UniqueFd() { Reset(); }

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void Reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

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
