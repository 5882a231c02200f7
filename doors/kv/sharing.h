#pragma once
// What the door does when kv.dat cannot be used: another node's lock is
// waited out a second at a time, ten times per menu pass, before the caller
// is told and sent back to the board; any other failure of the file ends the
// program at once with the reason, told to the caller as well as the sysop.

#include <string>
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

// What the door was doing when a file failed, which decides how the call
// ends.
enum class FailureStage {
    // Up to the first menu: the door does not start (exit 2), as for any of
    // the doors' own files missing, and the drop file goes back.
    StartUp,
    // A call under way: the program ends at once (exit 1), the drop file
    // as the board wrote it.
    Session,
    // As Session, the caller first told that the game was not recorded.
    Game,
};

// "Error writing kv/data/kv.dat: No space left on device": the file, what was
// being done and why.
std::string FailureText(std::string_view action, std::string_view path, std::string_view why);

// A file operation that failed for another reason than a lock: the message
// on both screens (the caller's while the line is up), to an operator who
// cannot see the local screen and in the log, then the end `stage` gives.
[[noreturn]] void FileFailure(kit::Door& door, FailureStage stage, std::string_view text);

}  // namespace kv
