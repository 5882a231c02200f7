// Descriptors on Windows are the C library's (<io.h>), each over a Windows
// handle: files are opened through CreateFile, for the sharing and the
// locks the nodes need, and then handed to the C library.

#include "kit/platform/os/descriptor.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <climits>

#include "kit/platform/windows/os/lock_table.h"

namespace kit {
namespace {

// The most one call of the C library moves.
constexpr std::size_t kMostPerCall = INT_MAX;

}  // namespace

void UniqueFd::Reset(int fd) {
    if (fd_ >= 0 && fd_ != fd) {
        ForgetLocks(fd_);
        ::_close(fd_);
    }
    fd_ = fd;
}

bool UniqueFd::Close() {
    const int fd = Release();
    if (fd < 0) return true;
    ForgetLocks(fd);
    return ::_close(fd) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<unsigned>(std::min(bytes.size(), kMostPerCall));
        const int n = ::_write(fd, bytes.data(), chunk);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::ptrdiff_t ReadSome(int fd, std::span<char> into) {
    const auto chunk = static_cast<unsigned>(std::min(into.size(), kMostPerCall));
    return ::_read(fd, into.data(), chunk);
}

void KeepStandardDescriptorsOpen() {
    // A program started without one of its standard handles (a board that
    // runs doors detached) gets NUL there, so that a message meant for the
    // screen goes nowhere rather than failing.
    for (int fd = 0; fd <= 2; ++fd) {
        const std::intptr_t handle = ::_get_osfhandle(fd);
        if (handle != -1 && handle != -2) continue;
        const int nul = ::_open("NUL", _O_RDWR | _O_BINARY | _O_NOINHERIT);
        if (nul < 0) continue;
        if (nul != fd) {
            ::_dup2(nul, fd);
            ::_close(nul);
        }
    }
}

}  // namespace kit
