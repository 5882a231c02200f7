#pragma once
// Every write that can give a file more bytes goes through here: a disk
// that fills (ENOSPC) or a quota that is used up (EDQUOT) shows only at
// such a write, and a test puts a disk of its own in the real one's place
// to meet either at every byte. The real disk answers for itself.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kit {

// A disk standing in for the real one: it has room for so many more bytes
// past the ends of files; a write that needs more writes what still fits
// and then fails with the disk's error (as a file system fails the write
// after a short one).
class DiskSpace {
public:
    virtual ~DiskSpace() = default;
    // Whether the file at this path is on the disk; others are on the real one.
    virtual bool Holds(std::string_view path) const = 0;
    // How many more bytes past the ends of files there is room for.
    virtual std::size_t Room() const = 0;
    // Those bytes given to files.
    virtual void Use(std::size_t bytes) = 0;
    // What a write the disk has no room for fails with (ENOSPC, EDQUOT).
    virtual int Error() const = 0;
};

// The disk the writes go to from now on; nullptr: the real one.
void UseDiskSpace(DiskSpace* disk);

// write() and pwrite() through the disk in use: a short count, or -1 with
// errno, when it runs out of room.
std::ptrdiff_t WriteToFile(int fd, const void* bytes, std::size_t count);
std::ptrdiff_t WriteToFileAt(int fd, const void* bytes, std::size_t count, std::int64_t offset);

// Makes room for the file open on `fd` to grow to `end` bytes before any
// byte is written there, so that a full disk fails here, with nothing
// written, rather than half-way through a write. False with errno (ENOSPC,
// EDQUOT) when there is no room; true when there is, or when the file
// system cannot set room aside (the writes then find out for themselves).
bool ReserveRoom(int fd, std::int64_t end);

// All the bytes at `offset`, going on after short writes and
// interruptions; false with errno set when one fails.
bool WriteAllAt(int fd, std::string_view bytes, std::int64_t offset);

}  // namespace kit
