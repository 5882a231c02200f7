#pragma once
// The files of the data directory that nodes change in turn (the counters,
// the board's news), each held under its whole-file lock for one
// read-modify-write. What a caller has finished is never dropped for another
// node's lock: the lock is waited for on the clock, a minute at most.

#include <optional>
#include <string>

#include "kit/platform/os/shared_file.h"
#include "kit/session/door.h"

namespace ft {

// The file open and locked whole (created when missing); the lock lasts as
// long as the file stays open. Nothing, with the reason in the door log,
// when it cannot be opened (a link or a FIFO in its place) or another node
// kept it locked for a minute.
std::optional<kit::SharedFile> LockWhole(kit::Door& door, const std::string& path);

// All the bytes of a file this node holds locked.
std::optional<std::string> ReadLocked(kit::SharedFile& file);

}  // namespace ft
