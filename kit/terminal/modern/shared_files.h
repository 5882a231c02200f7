#pragma once
// Files that every node of the board shares, for door authors: a lock waited
// for with a time-out that hears the caller's line, the clock and the sysop,
// and a read-modify-replace of a whole file under that lock, which readers
// see whole or not at all.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/os/shared_file.h"
#include "kit/session/door.h"

namespace kit {

// How a wait for a shared file, or an update of one, ended.
enum class FileWait {
    Done,          // the lock is held; the update is written
    TimedOut,      // another node held the lock all the time given
    CallerGone,    // the carrier dropped, or the board hung up
    TimeUp,        // the caller's time ran out
    SysopStopped,  // the sysop pressed Escape
    Failed,        // the file could not be opened, read or replaced
};

// The outcome in words, for the log: "another node kept it locked".
std::string_view Describe(FileWait outcome);

// How long a door waits for another node's lock unless it says otherwise.
inline constexpr std::chrono::seconds kLockPatience{60};

// Waits for a lock on [offset, offset + length) of an open shared file
// (length 0: to its end, however long it grows), trying again every tenth of
// a second and blocking in the kit's one wait in between. While it waits
// the sysop's keys act as at any prompt (F8 still sends the caller back),
// Escape gives up; the caller's keys wait for the next prompt. It ends
// nothing itself: a door that learns the caller has gone may still write
// what the caller finished.
FileWait WaitForLock(Door& door, SharedFile& file, std::int64_t offset, std::int64_t length,
                     std::chrono::milliseconds patience = kLockPatience);

struct LockedFile {
    FileWait Outcome = FileWait::Failed;
    // Open and locked whole while Outcome is Done; the lock lasts as long as
    // the file stays open.
    std::optional<SharedFile> File;
};

// The file at `path` (created when missing) open and locked whole. A node
// that replaced the file did so under the old one's lock: the file that is
// at the path once the lock comes is the one held.
LockedFile LockWholeFile(Door& door, std::string_view path,
                         std::chrono::milliseconds patience = kLockPatience);

// Reads the whole file (empty when missing) under its lock, lets `edit`
// change the text, and puts the result in the file's place by a rename
// while the lock is still held: every node's update lands, and a reader sees
// the old file or the new one, never part of either. An edit that leaves
// the text as it was writes nothing. Anything but Done is in the door log.
FileWait UpdateWhole(Door& door, std::string_view path,
                     const std::function<void(std::string& text)>& edit,
                     std::chrono::milliseconds patience = kLockPatience);

// The last `count` lines of the file without their line ends (fewer when it
// has fewer; none when it cannot be read).
std::vector<std::string> LastLines(std::string_view path, std::size_t count);
// Drops the lines of the text before its last `count`.
void KeepLastLines(std::string& text, std::size_t count);

}  // namespace kit
