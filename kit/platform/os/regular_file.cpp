#include "kit/platform/os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace kit {
namespace {

// What the path names, looked at after an open that failed: the open's
// own error says less ("No such device or address" for a FIFO that nobody
// reads, "Too many levels of symbolic links" for a link refused).
std::string WhatFailed(const std::string& path, Links links, int error) {
    struct stat st {};
    const bool seen =
        (links == Links::Refuse ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st)) == 0;
    if (seen && S_ISLNK(st.st_mode)) return "is a symbolic link, not a regular file";
    if (seen && NotRegular(st) != nullptr) return NotRegular(st);
    return ErrorText(error);
}

}  // namespace

const char* NotRegular(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "is a directory, not a regular file";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "is a socket, not a regular file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    return nullptr;
}

OpenedFile OpenRegularFile(const std::string& path, int flags, Links links, unsigned mode) {
    const int linkFlag = links == Links::Refuse ? O_NOFOLLOW : 0;
    OpenedFile file;
    file.Fd =
        UniqueFd(::open(path.c_str(), flags | linkFlag | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    if (!file.Fd) {
        const int error = errno;
        file.Why = WhatFailed(path, links, error);
        errno = error;
        return file;
    }
    struct stat st {};
    if (::fstat(file.Fd.Get(), &st) != 0) {
        const int error = errno;
        file.Fd.Reset();
        file.Why = ErrorText(error);
        errno = error;
        return file;
    }
    if (const char* wrong = NotRegular(st)) {
        file.Fd.Reset();
        file.Why = wrong;
        errno = EINVAL;
        return file;
    }
    // Only the open was not to wait; reads and writes of a regular file
    // never do.
    ::fcntl(file.Fd.Get(), F_SETFL, ::fcntl(file.Fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

}  // namespace kit
