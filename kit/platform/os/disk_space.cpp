#include "kit/platform/os/disk_space.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <utility>

namespace kit {
namespace {

DiskSpace* standIn = nullptr;

// How far each file has room set aside on the stand-in disk, by device and
// inode: writes up to there need no more room.
std::map<std::pair<dev_t, ino_t>, std::int64_t>& Reserved() {
    static std::map<std::pair<dev_t, ino_t>, std::int64_t> reserved;
    return reserved;
}

// Whether the regular file open on `fd` is on the stand-in disk.
bool OnStandIn(int fd, struct stat& st) {
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    return length > 0 && standIn->Holds(std::string_view(path, static_cast<std::size_t>(length)));
}

// The bytes a write of `count` at `offset` (-1: where the descriptor
// stands, or the end for O_APPEND) may write on the stand-in disk, which
// is given the room they take; errno set when that is none of them.
std::size_t FittingOnStandIn(int fd, std::size_t count, std::int64_t offset) {
    struct stat st {};
    if (!OnStandIn(fd, st)) return count;
    if (offset < 0) {
        offset = (::fcntl(fd, F_GETFL) & O_APPEND) != 0 ? st.st_size : ::lseek(fd, 0, SEEK_CUR);
    }
    const std::int64_t had = std::max<std::int64_t>(st.st_size, Reserved()[{st.st_dev, st.st_ino}]);
    const std::int64_t end = offset + static_cast<std::int64_t>(count);
    if (end <= had) return count;
    const auto growth = static_cast<std::size_t>(end - std::max(had, offset));
    const std::size_t taken = std::min(growth, standIn->Room());
    standIn->Use(taken);
    const std::size_t fits = count - (growth - taken);
    if (fits == 0) errno = standIn->Error();
    return fits;
}

}  // namespace

void UseDiskSpace(DiskSpace* disk) {
    standIn = disk;
    Reserved().clear();
}

std::ptrdiff_t WriteToFile(int fd, const void* bytes, std::size_t count) {
    if (standIn != nullptr) {
        count = FittingOnStandIn(fd, count, -1);
        if (count == 0) return -1;
    }
    return ::write(fd, bytes, count);
}

std::ptrdiff_t WriteToFileAt(int fd, const void* bytes, std::size_t count, std::int64_t offset) {
    if (standIn != nullptr) {
        count = FittingOnStandIn(fd, count, offset);
        if (count == 0) return -1;
    }
    return ::pwrite(fd, bytes, count, offset);
}

bool ReserveRoom(int fd, std::int64_t end) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (end <= st.st_size) return true;
    if (standIn != nullptr && OnStandIn(fd, st)) {
        std::int64_t& reserved = Reserved()[{st.st_dev, st.st_ino}];
        const std::int64_t had = std::max<std::int64_t>(st.st_size, reserved);
        if (end <= had) return true;
        const auto growth = static_cast<std::size_t>(end - had);
        if (standIn->Room() < growth) {
            errno = standIn->Error();
            return false;
        }
        standIn->Use(growth);
        reserved = end;
        return true;
    }
    int result;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, st.st_size, end - st.st_size);
    } while (result != 0 && errno == EINTR);
    // A file system that sets no room aside (some network ones) leaves it
    // to the writes.
    return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool WriteAllAt(int fd, std::string_view bytes, std::int64_t offset) {
    while (!bytes.empty()) {
        const std::ptrdiff_t n = WriteToFileAt(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

}  // namespace kit
