/*
 * Reads, writes and locks byte ranges of one open file, with the offset given on each call. Open
 * hands a SharedFile its descriptor, and the other methods work on that. Read and Write ask
 * LockedByOther about the range before they touch any bytes and take no lock themselves, so a
 * caller whose steps must hold together puts them between Lock and Unlock. Denied stands for a
 * conflicting lock, Failed for a system error.
 */
#include "kit/platform/os/shared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kit/platform/os/disk_space.h"
#include "kit/platform/os/files.h"

namespace kit {
namespace {

struct flock Range(short type, std::int64_t offset, std::int64_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = offset;
    lock.l_len = length;
    lock.l_pid = 0;  // required for open-file-description locks
    return lock;
}

}  // namespace

std::optional<SharedFile> SharedFile::Open(std::string_view path, std::string* why) {
    OpenedFile file = OpenRegularFile(ResolvePath(path), O_RDWR | O_CREAT, Links::Refuse);
    if (!file.Fd) {
        if (why != nullptr) *why = file.Why;
        return std::nullopt;
    }
    // Release gives the descriptor up, so the new SharedFile is its one owner.
    return SharedFile(file.Fd.Release());
}

bool SharedFile::StillAt(std::string_view path) const {
    struct stat open {
    }, named{};
    if (::fstat(fd_.Get(), &open) != 0 || ::lstat(ResolvePath(path).c_str(), &named) != 0)
        return false;
    // An inode number is unique only within its device, so both must match. As lstat does not
    // follow links, a symbolic link now at the path compares as another file.
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::int64_t SharedFile::Length() const {
    struct stat st {};
    return ::fstat(fd_.Get(), &st) == 0 ? st.st_size : 0;
}

FileResult SharedFile::Lock(std::int64_t offset, std::int64_t length, bool wait) {
    struct flock lock = Range(F_WRLCK, offset, length);
    for (;;) {
        if (::fcntl(fd_.Get(), wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            return FileResult::Ok;
        if (errno == EINTR) continue;
        // Without waiting, a conflicting lock shows up as EAGAIN or EACCES.
        return errno == EAGAIN || errno == EACCES ? FileResult::Denied : FileResult::Failed;
    }
}

FileResult SharedFile::Unlock(std::int64_t offset, std::int64_t length) {
    struct flock lock = Range(F_UNLCK, offset, length);
    return ::fcntl(fd_.Get(), F_OFD_SETLK, &lock) == 0 ? FileResult::Ok : FileResult::Failed;
}

bool SharedFile::LockedByOther(std::int64_t offset, std::int64_t length, bool forWrite) const {
    // F_OFD_GETLK answers only locks of other open file descriptions, which
    // is what makes a node's own locks transparent to it.
    struct flock probe = Range(forWrite ? F_WRLCK : F_RDLCK, offset, length);
    if (::fcntl(fd_.Get(), F_OFD_GETLK, &probe) != 0) return false;
    // The kernel overwrites the probe with a lock that stands in the way, or sets only its type to
    // F_UNLCK when the range is free.
    return probe.l_type != F_UNLCK;
}

FileResult SharedFile::Read(std::int64_t offset, std::size_t length, std::string& bytes) {
    // Probing as a reader means that only another's write lock conflicts, the kind Lock takes.
    if (LockedByOther(offset, static_cast<std::int64_t>(length), false)) return FileResult::Denied;
    bytes.assign(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd_.Get(), bytes.data() + got, length - got,
                                  offset + static_cast<std::int64_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileResult::Failed;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return FileResult::Ok;
}

FileResult SharedFile::Write(std::int64_t offset, std::string_view bytes) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (LockedByOther(offset, size, true)) return FileResult::Denied;
    const std::int64_t before = Length();
    const std::int64_t end = offset + size;
    if (end <= before) {
        return WriteAllAt(fd_.Get(), bytes, offset) ? FileResult::Ok : FileResult::Failed;
    }
    // The new part first, into room made for it: until it stands whole,
    // nothing of the old bytes has changed, and a failure cuts the file
    // back to where it ended.
    const std::int64_t split = std::max(offset, before);
    // With 100 bytes in the file, 30 bytes at offset 90 give split 100 and inPlace 10: the last 20
    // go to 100 first, then the first 10 to 90. At or past the old end, inPlace is 0.
    const auto inPlace = static_cast<std::size_t>(split - offset);
    if (!ReserveRoom(fd_.Get(), end) || !WriteAllAt(fd_.Get(), bytes.substr(inPlace), split)) {
        // Kept because ftruncate may overwrite errno, which the caller reads for the reason.
        const int error = errno;
        const bool cut = ::ftruncate(fd_.Get(), before) == 0;
        static_cast<void>(cut);
        errno = error;
        return FileResult::Failed;
    }
    return WriteAllAt(fd_.Get(), bytes.substr(0, inPlace), offset) ? FileResult::Ok
                                                                   : FileResult::Failed;
}

FileResult SharedFile::Truncate(std::int64_t length) {
    return ::ftruncate(fd_.Get(), length) == 0 ? FileResult::Ok : FileResult::Failed;
}

FileResult SharedFile::Sync() {
    return ::fsync(fd_.Get()) == 0 ? FileResult::Ok : FileResult::Failed;
}

}  // namespace kit
