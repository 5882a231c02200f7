/*
 * Reads the board's user file for the door, waiting while it is busy, and reports how that went.
 * LoadUsers gives ReadUserBase a callback that either waits a little or says to give up. A
 * failure's reason and the reader's notes go to the log, while TellUsersUnreadable shows the
 * caller only a pointer to it.
 */
#include "doors/ft/board_users.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "doors/ft/user_base.h"
#include "kit/session/door_log.h"
#include "kit/terminal/output.h"

namespace ft {
namespace {

// A board holds its database busy for a write of a few milliseconds.
constexpr std::int64_t kBusyPatienceMs = 5'000;
constexpr std::int64_t kBusyStepMs = 50;

std::string Named(const FtState& state) {
    return "User file ( " + state.UserFilePath + " )";
}

}  // namespace

std::optional<std::vector<BoardUser>> LoadUsers(kit::Door& door, const FtState& state) {
    kit::Clock& clock = door.Os.Time();
    const std::int64_t giveUp = clock.NowMs() + kBusyPatienceMs;
    const BusyWait wait = [&] {
        const std::int64_t now = clock.NowMs();
        if (now >= giveUp) return false;
        // The wake-up time is capped at the deadline, which is fixed once before the read: with 30
        // ms left the wait asks for 30, not 50.
        door.Os.Wait(std::min(now + kBusyStepMs, giveUp), {});
        return true;
    };
    std::string why;
    std::optional<UserBase> base = ReadUserBase(state.UserFilePath, wait, why);
    if (!base) {
        kit::LogEvent(door, Named(state) + " " + why);
        return std::nullopt;
    }
    for (const std::string& note : base->Notes)
        kit::LogEvent(door, Named(state) + ": " + note);
    return std::move(base->Users);
}

void TellUsersUnreadable(kit::Door& door, const FtState& state) {
    kit::DoorPrint(door, Named(state) + " could not be read; the door's log says why.", 0, 1, 12);
}

}  // namespace ft
