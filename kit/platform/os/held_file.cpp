#include "kit/platform/os/held_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "kit/platform/os/disk_space.h"
#include "kit/platform/os/files.h"

namespace kit {
namespace {

// A holder that gives the file up removes it between our open and our lock;
// a few rounds are enough to find the file's next holder, or none.
constexpr int kRounds = 8;

// The lock over the whole file, however long it grows.
struct flock WholeFile() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;  // required for open-file-description locks
    return lock;
}

bool LockWhole(int fd, int& error) {
    struct flock lock = WholeFile();
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
        if (errno != EINTR) break;
    }
    error = errno;
    return false;
}

// A file this user may not write, made by a node of another user: held or
// not, it cannot be taken over from here.
HeldFile::Claim ClaimOfOthers(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct flock probe = WholeFile();
    if (fd && ::fcntl(fd.Get(), F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
        return HeldFile::Claim::HeldElsewhere;
    return HeldFile::Claim::Failed;
}

// The size of the file open on `fd` while the name still leads to it;
// nothing once the name is gone or leads elsewhere.
std::optional<off_t> SizeWhileNamed(const std::string& path, int fd) {
    struct stat named {};
    struct stat open {};
    if (::lstat(path.c_str(), &named) != 0 || ::fstat(fd, &open) != 0 ||
        named.st_dev != open.st_dev || named.st_ino != open.st_ino)
        return std::nullopt;
    return open.st_size;
}

// The text whole, over whatever a former holder left: only a longer
// leftover needs cutting.
bool WriteText(int fd, std::string_view text, off_t found) {
    const auto size = static_cast<off_t>(text.size());
    return ReserveRoom(fd, size) && WriteAllAt(fd, text, 0) &&
           (found <= size || ::ftruncate(fd, size) == 0);
}

}  // namespace

HeldFile::Claim HeldFile::Take(std::string_view path, std::string_view text) {
    Give();
    why_.clear();
    const std::string resolved = ResolvePath(path);
    for (int round = 0; round < kRounds; ++round) {
        // Never through a link: the text would land in whatever it names.
        OpenedFile file = OpenRegularFile(resolved, O_RDWR | O_CREAT, Links::Refuse);
        UniqueFd fd = std::move(file.Fd);
        if (!fd) {
            if (errno == EACCES) return ClaimOfOthers(resolved);
            why_ = file.Why;
            return Claim::Failed;
        }
        int error = 0;
        if (!LockWhole(fd.Get(), error)) {
            if (error == EAGAIN || error == EACCES) return Claim::HeldElsewhere;
            why_ = ErrorText(error);
            return Claim::Failed;
        }
        // Locked a file its holder removed meanwhile: the name is free again.
        const std::optional<off_t> found = SizeWhileNamed(resolved, fd.Get());
        if (!found) continue;
        if (!WriteText(fd.Get(), text, *found)) {
            why_ = ErrorText(errno);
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
    if (SizeWhileNamed(path_, fd_.Get())) ::unlink(path_.c_str());
    fd_.Reset();
    path_.clear();
}

}  // namespace kit
