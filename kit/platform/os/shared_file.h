#pragma once
// A data file that several nodes hold open at once, with POSIX
// open-file-description locks on byte ranges. A range locked by another
// node makes this node's reads and writes of it fail as "permission
// denied", the sharing error the doors retry; a node's own locks never
// block itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/platform/os/descriptor.h"

namespace kit {

enum class FileResult { Ok, Denied, Failed };

class SharedFile {
public:
    SharedFile() = default;

    // Opens for reading and writing, creating a missing file. A symbolic
    // link at the path is refused (O_NOFOLLOW): a file the nodes share is
    // never one; nor is anything but a regular file (see OpenRegularFile).
    // Nothing, with the reason in `why` when given, when it cannot be opened.
    static std::optional<SharedFile> Open(std::string_view path, std::string* why = nullptr);

    bool IsOpen() const { return static_cast<bool>(fd_); }
    // True while the path still names the file this one has open; false once
    // another file was renamed into its place, whose lock is another.
    bool StillAt(std::string_view path) const;
    std::int64_t Length() const;

    // Locks [offset, offset + length) without waiting (length 0: to the end
    // of the file, however long it grows); Denied when another node holds
    // any of it. `wait` blocks until the lock is free instead.
    FileResult Lock(std::int64_t offset, std::int64_t length, bool wait = false);
    FileResult Unlock(std::int64_t offset, std::int64_t length);

    // Reads up to `length` bytes at `offset` (fewer at the end of the file);
    // Denied when another node locks part of the range.
    FileResult Read(std::int64_t offset, std::size_t length, std::string& bytes);
    // Writes all the bytes at `offset`; Denied as above. A write that
    // makes the file longer is whole or not at all from a reader's point of
    // view: room for the new bytes is made first, the part past the end is
    // written before the rest, and a disk that fills all the same leaves the
    // file as long as it was and the old bytes in place. Failed with errno
    // set (ENOSPC, EDQUOT) otherwise.
    FileResult Write(std::int64_t offset, std::string_view bytes);
    FileResult Truncate(std::int64_t length);
    // Once it returns Ok, what was written is on the disk (fsync).
    FileResult Sync();

private:
    explicit SharedFile(int fd) : fd_(fd) {}
    // True when another open file description holds a lock over the range.
    bool LockedByOther(std::int64_t offset, std::int64_t length, bool forWrite) const;
    UniqueFd fd_;
};

}  // namespace kit
