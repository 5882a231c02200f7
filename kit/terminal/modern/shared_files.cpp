/*
 * Locks and rewrites files that several nodes share, while still watching the caller's line, the
 * time left and the sysop's keys. A try that finds the lock taken goes through LockPatience, which
 * either names a reason to give up or waits for the next try. UpdateWhole joins the steps: it
 * locks the file, reads it, lets the edit change the text and replaces the file with the lock
 * still held. LastLines and KeepLastLines take no lock; they cut a file or a text down to its end.
 */
#include "kit/terminal/modern/shared_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>

#include "kit/platform/os/files.h"
#include "kit/session/caller_line.h"
#include "kit/session/door_log.h"
#include "kit/session/session_time.h"
#include "kit/terminal/input.h"
#include "kit/terminal/sysop_keys.h"

namespace kit {
namespace {

// Another node holds a lock for one read and one write.
constexpr std::int64_t kRetryMs = 100;
constexpr char kEscape = 27;
// Compared with the second character of a two-character key, the one after a NUL.
constexpr char kF10 = 68;

// The wait between two tries of a lock.
class LockPatience {
public:
    // The moment to give up is fixed once, here, so every try made with the same object draws on
    // one time limit, even after the file is opened again.
    LockPatience(Door& door, std::chrono::milliseconds patience)
        : door_(door),
          giveUpMs_(door.Os.Time().NowMs() + patience.count()),
          inactivityMs_(giveUpMs_) {}

    // Why to give up, or nothing once the next try is due.
    std::optional<FileWait> Pause() {
        // The order decides which reason is told when several hold: a lost caller comes before
        // time up, and both before the sysop's Escape.
        if (CarrierPresent(door_) == 0) return FileWait::CallerGone;
        if (TimeLeft(door_) <= 0) return FileWait::TimeUp;
        const std::string key = ReadLocalKey(door_);
        if (key.size() == 1 && key[0] == kEscape) return FileWait::SysopStopped;
        // No chat while a file is held up.
        if (key.size() == 2 && key[0] == '\0' && key[1] != kF10)
            SysopKey(door_, key, inactivityMs_);
        // Read after the sysop's key has been acted on, so the time that took counts against the
        // patience too.
        const std::int64_t now = door_.Os.Time().NowMs();
        if (now >= giveUpMs_) return FileWait::TimedOut;
        // With 40 ms left the wait is for 40 ms, not 100, so a last try is still made at the limit
        // before TimedOut is answered. A patience of 0 gives one try and no wait.
        WaitForEventOnly(door_, std::min(now + kRetryMs, giveUpMs_));
        return std::nullopt;
    }

private:
    Door& door_;
    std::int64_t giveUpMs_;
    std::int64_t inactivityMs_;
};

FileWait LockWithin(SharedFile& file, std::int64_t offset, std::int64_t length,
                    LockPatience& patience) {
    for (;;) {
        const FileResult locked = file.Lock(offset, length);
        if (locked == FileResult::Ok) return FileWait::Done;
        if (locked == FileResult::Failed) return FileWait::Failed;
        if (const std::optional<FileWait> why = patience.Pause()) return *why;
    }
}

LockedFile LockWholeWithin(std::string_view path, LockPatience& patience) {
    for (;;) {
        std::optional<SharedFile> file = SharedFile::Open(path);
        if (!file) return {};
        const FileWait outcome = LockWithin(*file, 0, 0, patience);
        if (outcome != FileWait::Done) return {outcome, std::nullopt};
        // The node that held the lock may have replaced the file meanwhile, which leaves this lock
        // on a file the path no longer names. An edit made then would start from old text, so the
        // path is opened and locked again.
        if (file->StillAt(path)) return {FileWait::Done, std::move(file)};
    }
}

FileWait ReplaceLocked(SharedFile& file, std::string_view path,
                       const std::function<void(std::string&)>& edit) {
    std::string text;
    if (file.Read(0, static_cast<std::size_t>(file.Length()), text) != FileResult::Ok)
        return FileWait::Failed;
    const std::string before = text;
    edit(text);
    // An edit that changes nothing leaves the file unwritten and still counts as done.
    if (text != before && !ReplaceWhole(path, text)) return FileWait::Failed;
    return FileWait::Done;
}

}  // namespace

std::string_view Describe(FileWait outcome) {
    switch (outcome) {
        case FileWait::Done:
            return "done";
        case FileWait::TimedOut:
            return "another node kept it locked";
        case FileWait::CallerGone:
            return "the caller left while it was locked";
        case FileWait::TimeUp:
            return "the caller's time ran out while it was locked";
        case FileWait::SysopStopped:
            return "the sysop stopped the wait for its lock";
        case FileWait::Failed:
            return "it could not be opened, read or replaced";
    }
    return "unknown";
}

FileWait WaitForLock(Door& door, SharedFile& file, std::int64_t offset, std::int64_t length,
                     std::chrono::milliseconds patience) {
    LockPatience wait(door, patience);
    return LockWithin(file, offset, length, wait);
}

LockedFile LockWholeFile(Door& door, std::string_view path, std::chrono::milliseconds patience) {
    LockPatience wait(door, patience);
    return LockWholeWithin(path, wait);
}

FileWait UpdateWhole(Door& door, std::string_view path,
                     const std::function<void(std::string& text)>& edit,
                     std::chrono::milliseconds patience) {
    // Cleared so that an error left over from earlier work is not logged as the cause of this
    // failure.
    errno = 0;
    LockedFile locked = LockWholeFile(door, path, patience);
    const FileWait outcome = locked.File ? ReplaceLocked(*locked.File, path, edit) : locked.Outcome;
    if (outcome != FileWait::Done) {
        std::string event =
            "cannot update " + ResolvePath(path) + ": " + std::string(Describe(outcome));
        if (outcome == FileWait::Failed && errno != 0)
            event += " (" + std::string(std::strerror(errno)) + ")";
        LogEvent(door, event);
    }
    return outcome;
}

std::vector<std::string> LastLines(std::string_view path, std::size_t count) {
    LineReader reader(path);
    std::deque<std::string> last;
    std::string line;
    // The test for 0 must come first: an empty deque would already have the wanted size, and
    // pop_front on it is undefined.
    while (count > 0 && reader.Next(line)) {
        if (last.size() == count) last.pop_front();
        last.push_back(std::move(line));
    }
    return {std::make_move_iterator(last.begin()), std::make_move_iterator(last.end())};
}

void KeepLastLines(std::string& text, std::size_t count) {
    // The lines kept start after the LF that ends the line before them: the
    // count-th LF from the end, or the one after it when the text ends in
    // an LF of its own.
    std::size_t ends = count + (text.ends_with('\n') ? 1 : 0);
    std::size_t start = text.size();
    while (start > 0 && ends > 0) {
        // For "a\nb\nc\n" and a count of 2, ends begins at 3; the third LF from the end is the one
        // after "a", so start stops at 2 and "b\nc\n" is kept. With fewer lines than count, start
        // reaches 0 and nothing is erased.
        if (text[start - 1] == '\n' && --ends == 0) break;
        --start;
    }
    text.erase(0, start);
}

}  // namespace kit
