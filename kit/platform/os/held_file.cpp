#include "kit/platform/os/held_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kit/platform/os/files.h"

namespace kit {
namespace {

// A holder that gives the file up removes it between our open and our lock;
// a few rounds are enough to find the file's next holder, or none.
constexpr int kRounds = 8;

// The lock over the whole file, however long it grows.
bool LockWhole(int fd, int& error) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;  // required for open-file-description locks
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
        if (errno != EINTR) break;
    }
    error = errno;
    return false;
}

// True while the name still leads to the file open on `fd`.
bool NameLeadsTo(const std::string& path, int fd) {
    struct stat named {};
    struct stat open {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// The text whole, over whatever a former holder left.
bool WriteText(int fd, std::string_view text) {
    const auto size = static_cast<ssize_t>(text.size());
    return ::pwrite(fd, text.data(), text.size(), 0) == size && ::ftruncate(fd, size) == 0;
}

}  // namespace

HeldFile::Claim HeldFile::Take(std::string_view path, std::string_view text) {
    Give();
    const std::string resolved = ResolvePath(path);
    for (int round = 0; round < kRounds; ++round) {
        UniqueFd fd(::open(resolved.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
        if (!fd) return Claim::Failed;
        int error = 0;
        if (!LockWhole(fd.Get(), error))
            return error == EAGAIN || error == EACCES ? Claim::HeldElsewhere : Claim::Failed;
        // Locked a file its holder removed meanwhile: the name is free again.
        if (!NameLeadsTo(resolved, fd.Get())) continue;
        if (!WriteText(fd.Get(), text)) {
            ::unlink(resolved.c_str());
            return Claim::Failed;
        }
        fd_ = std::move(fd);
        path_ = resolved;
        return Claim::Held;
    }
    return Claim::HeldElsewhere;
}

void HeldFile::Give() {
    if (!fd_) return;
    // Removed under the lock: whoever opens the name next either finds no
    // file or finds a new one, never this one unheld with its name on.
    if (NameLeadsTo(path_, fd_.Get())) ::unlink(path_.c_str());
    fd_.Reset();
    path_.clear();
}

}  // namespace kit
