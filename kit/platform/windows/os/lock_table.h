#pragma once
// Byte-range locks with the meaning they have on Linux, over Windows's
// LockFileEx. Windows lets a lock go only as the range it was taken as, and
// the locks of one handle may not overlap; a POSIX open file holds a set of
// bytes instead, which a lock adds to and an unlock takes from, however the
// bytes were locked. Each descriptor's bytes are kept here as the Windows
// locks that hold them (one per range that was new to it), and forgotten
// when the descriptor closes, which lets them all go.

#include <cstdint>

namespace kit {

// The end of a range that runs to the end of the file however long it grows.
inline constexpr std::int64_t kToEndOfFile = INT64_MAX;

// Locks [offset, end) for the descriptor alone; bytes it holds already are
// not locked again. Without `wait` it fails at once where another handle
// holds a byte of the range; with it, it blocks until the range is free.
// False with the Win32 error in `error`; what it locked on the way is let go.
bool LockBytes(int fd, std::int64_t offset, std::int64_t end, bool wait, unsigned long& error);

// True when another handle locks a byte of [offset, end) that this
// descriptor does not hold. Windows keeps other handles from reading and
// writing such bytes by itself, where Wine does not; the look is a lock
// taken and let go at once.
bool LockedByOthers(int fd, std::int64_t offset, std::int64_t end);

// Lets go of every byte of [offset, end) the descriptor holds.
bool UnlockBytes(int fd, std::int64_t offset, std::int64_t end);

// The descriptor is closing: Windows lets its locks go with its handle.
void ForgetLocks(int fd);

}  // namespace kit
