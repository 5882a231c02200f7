#include "doors/ft/counters.h"

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/platform/os/clock.h"
#include "kit/platform/os/files.h"
#include "kit/platform/os/shared_file.h"
#include "kit/terminal/ending/close_door.h"

namespace ft {
namespace {

// Unlocks on every way out.
class WholeFileLock {
public:
    explicit WholeFileLock(kit::SharedFile& file)
        : file_(file), held_(file.Lock(0, 0, true) == kit::FileResult::Ok) {}
    ~WholeFileLock() {
        if (held_) file_.Unlock(0, 0);
    }
    WholeFileLock(const WholeFileLock&) = delete;
    WholeFileLock& operator=(const WholeFileLock&) = delete;
    bool Held() const { return held_; }

private:
    kit::SharedFile& file_;
    bool held_;
};

}  // namespace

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

Counters OpenCounters(kit::Door& door, const std::string& path) {
    // Only one node's file is ever made; the others find it made and read it.
    kit::CreateExclusive(path, CountersText({kit::DateText(door.Os.Time()), 0}));
    const auto text = kit::ReadWholeFile(path);
    if (!text)
        kit::EndWithMessage(door, "The counters file ( " + path + " ) could not be made or read!");
    return ParseCounters(*text);
}

void AddToCounters(const std::string& path, const std::string& startDate, std::int32_t delivered) {
    auto file = kit::SharedFile::Open(path);
    if (!file) return;
    const WholeFileLock lock(*file);
    if (!lock.Held()) return;

    std::string text;
    if (file->Read(0, static_cast<std::size_t>(file->Length()), text) != kit::FileResult::Ok)
        return;
    Counters counters = ParseCounters(text);
    if (counters.StartDate.empty()) counters.StartDate = startDate;
    counters.MessageCount += delivered;

    const std::string updated = CountersText(counters);
    if (file->Write(0, updated) == kit::FileResult::Ok) {
        file->Truncate(static_cast<std::int64_t>(updated.size()));
    }
}

}  // namespace ft
