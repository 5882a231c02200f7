#include "doors/ft/locked_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "kit/platform/os/regular_file.h"
#include "kit/session/door_log.h"

namespace ft {
namespace {

constexpr std::int64_t kPatienceMs = 60'000;
// Another node holds these locks for one read and one write.
constexpr std::int64_t kRetryMs = 50;

}  // namespace

std::optional<kit::SharedFile> LockWhole(kit::Door& door, const std::string& path) {
    kit::Clock& clock = door.Os.Time();
    const std::int64_t giveUp = clock.NowMs() + kPatienceMs;
    for (;;) {
        std::string why;
        std::optional<kit::SharedFile> file = kit::SharedFile::Open(path, &why);
        if (!file) {
            kit::LogEvent(door, "Could not open " + kit::WithReason(path, why));
            return std::nullopt;
        }
        const kit::FileResult locked = file->Lock(0, 0);
        if (locked == kit::FileResult::Failed) {
            kit::LogEvent(door, "Could not lock " + kit::WithReason(path, kit::ErrorText(errno)));
            return std::nullopt;
        }
        // A node that replaced the file did so under the old one's lock: the
        // file now at the path is the one to lock.
        if (locked == kit::FileResult::Ok && file->StillAt(path)) return file;

        const std::int64_t now = clock.NowMs();
        if (now >= giveUp) {
            kit::LogEvent(door, "Could not lock " + path + ": another node held it for a minute");
            return std::nullopt;
        }
        // The caller's line is not watched: what waits here is already
        // finished, and is written even if the caller has gone.
        door.Os.Wait(std::min(now + kRetryMs, giveUp), {});
    }
}

std::optional<std::string> ReadLocked(kit::SharedFile& file) {
    std::string bytes;
    if (file.Read(0, static_cast<std::size_t>(file.Length()), bytes) != kit::FileResult::Ok)
        return std::nullopt;
    return bytes;
}

}  // namespace ft
