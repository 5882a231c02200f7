#pragma once
// Files as every node's door opens them on Windows: shared with the other
// nodes for reading, writing and deleting (so that a file another node has
// open can still be replaced or removed, as on Linux), never inherited by
// the sysop's shell, and handed to the C library as a descriptor that
// UniqueFd owns.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/files.h"
#include "kit/platform/os/regular_file.h"

namespace kit {

enum class FileAccess {
    Read,
    ReadWrite,
    // Every write lands at the end of the file, whole, whatever others append.
    Append,
};

enum class FileCreation { Existing, OpenOrCreate, New };

// An empty descriptor, with errno set, when it cannot be opened; a link
// that `links` refuses fails as ELOOP.
UniqueFd OpenFile(const std::string& path, FileAccess access, FileCreation creation,
                  Links links = Links::Follow);

// The same for files in directories others can write: only a regular file
// is taken, and what the path names instead says why ("is a directory, not
// a regular file", "is a symbolic link, not a regular file"), or the
// system's reason ("Permission denied").
OpenedFile OpenRegular(const std::string& path, FileAccess access, FileCreation creation,
                       Links links = Links::Follow);

// The path from the drive or share on: what ReplaceFile needs under Wine.
std::string FullPath(const std::string& path);

// The Windows handle under a descriptor (a HANDLE).
void* HandleOf(int fd);

// Which file a handle or a name leads to, whatever it is called.
struct FileIdentity {
    unsigned long Volume = 0;
    std::uint64_t Index = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(int fd);
// The file at the path itself, a link not followed.
std::optional<FileIdentity> IdentityAt(const std::string& path);

std::int64_t SizeOf(int fd);

// Reads up to into.size() bytes at the offset; the count, or -1 with the
// Win32 error in `error` (ERROR_LOCK_VIOLATION where another node locks
// them).
std::int64_t ReadAt(int fd, std::int64_t offset, std::span<char> into, unsigned long& error);
// Writes the bytes at the offset in one call; false with the error as above.
bool WriteAt(int fd, std::int64_t offset, std::string_view bytes, unsigned long& error);
bool CutTo(int fd, std::int64_t length);
// The file's bytes reach the disk before the call returns.
bool Flush(int fd);

}  // namespace kit
