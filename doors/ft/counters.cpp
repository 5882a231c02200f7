/*
 * Keeps a start date and a message count in a small text file that several nodes share.
 * OpenCounters makes the file if needed and reads it; CountDelivery raises the count in memory and
 * has AddToCounters add the same one to the file. CountersText and ParseCounters are the two
 * directions of the format, so they must change together.
 */
#include "doors/ft/counters.h"

#include <cerrno>

#include "doors/ft/locked_file.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/platform/os/clock.h"
#include "kit/platform/os/files.h"
#include "kit/session/door_log.h"
#include "kit/terminal/ending/close_door.h"

namespace ft {

std::string CountersText(const Counters& counters) {
    return counters.StartDate + "\r\n" + kit::NumberText(counters.MessageCount) + " \r\n";
}

Counters ParseCounters(std::string_view text) {
    const std::vector<std::string> lines = kit::SplitLines(text);
    Counters counters;
    if (!lines.empty()) counters.StartDate = lines[0];
    if (lines.size() > 1)
        counters.MessageCount = static_cast<std::int32_t>(kit::NumericValue(lines[1]));
    return counters;
}

// The result of the creation is not looked at, since an existing file is the usual case; the read
// that follows decides whether the door can go on.
Counters OpenCounters(kit::Door& door, const std::string& path) {
    // Only one node's file is ever made; the others find it made and read it.
    kit::CreateExclusive(path, CountersText({kit::DateText(door.Os.Time()), 0}));
    std::optional<std::string> text;
    if (auto file = LockWhole(door, path)) text = ReadLocked(*file);
    if (!text)
        kit::EndWithMessage(door, "The counters file ( " + path + " ) could not be made or read!");
    return ParseCounters(*text);
}

bool AddToCounters(kit::Door& door, const std::string& path, const std::string& startDate,
                   std::int32_t delivered) {
    auto file = LockWhole(door, path);
    if (!file) return false;
    // The count is read again under the lock and added to, not replaced by this node's own: if the
    // file says 42 and one was delivered, it becomes 43, and other nodes' deliveries are kept.
    const std::optional<std::string> text = ReadLocked(*file);
    if (!text) return false;
    Counters counters = ParseCounters(*text);
    if (counters.StartDate.empty()) counters.StartDate = startDate;
    counters.MessageCount += delivered;

    const std::string updated = CountersText(counters);
    // The new text may be shorter than the old, so the file is cut to its length once the write
    // has succeeded.
    if (file->Write(0, updated) == kit::FileResult::Ok &&
        file->Truncate(static_cast<std::int64_t>(updated.size())) == kit::FileResult::Ok) {
        return true;
    }
    kit::LogEvent(door, "Could not write " + kit::WithReason(path, kit::ErrorText(errno)));
    return false;
}

void CountDelivery(kit::Door& door, FtState& state) {
    ++state.MessageCount;
    AddToCounters(door, DataFile(state, kCountersName), state.StartDate, 1);
}

}  // namespace ft
