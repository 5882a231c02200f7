#pragma once
// What the door does when kv.dat cannot be used: another node's lock is
// waited out a second at a time, ten times per menu pass, before the caller
// is told and sent back to the board; any other failure of the file ends the
// program at once with the reason.

#include <string_view>

#include "kit/session/door.h"

namespace kv {

inline constexpr int kSharingRetries = 10;

// One sharing error: counted in `errorCount`; within the retries it waits
// about a second and returns so that the operation is tried again, past them
// it tells the caller and closes the door.
void SharingDenied(kit::Door& door, int& errorCount);

// "Permission Denied to access KV.DAT", and the caller sent back to the board.
[[noreturn]] void SendCallerBack(kit::Door& door);

// A file operation that failed for another reason than a lock: the message
// names the file, what was being done and the system's reason, on the local
// screen; the program ends without closing the door.
[[noreturn]] void FileFailure(kit::Door& door, std::string_view path, std::string_view action,
                              int error);

}  // namespace kv
