/*
 * Closes descriptors, retries interrupted reads and writes, and fills gaps among descriptors 0 to
 * 2 so that no later file lands there.
 */
#include "kit/platform/os/descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "kit/platform/os/disk_space.h"

namespace kit {

void UniqueFd::Reset(int fd) {
    // Resetting to the number already held must not close it.
    if (fd_ >= 0 && fd_ != fd) ::close(fd_);
    fd_ = fd;
}

bool UniqueFd::Close() {
    const int fd = Release();
    // Holding no descriptor counts as success.
    return fd < 0 || ::close(fd) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::ptrdiff_t n = WriteToFile(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A short write goes on with the rest; on failure, earlier pieces stay written.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::ptrdiff_t ReadSome(int fd, std::span<char> into) {
    for (;;) {
        const ssize_t n = ::read(fd, into.data(), into.size());
        // Other errors, EAGAIN included, return at once with errno set.
        if (n >= 0 || errno != EINTR) return n;
    }
}

void KeepStandardDescriptorsOpen() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // A file opens at the lowest free number: this one, as those below
        // it are open by now.
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            static_cast<void>(::open("/dev/null", O_RDWR));
    }
}

}  // namespace kit
