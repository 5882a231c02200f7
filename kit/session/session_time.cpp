#include "kit/session/session_time.h"

#include <cmath>

#include "kit/drivers/dos_helpers.h"

namespace kit {
namespace {

// Minutes of the clock counted from the midnight that began the session's
// first day, so that minutes past the next midnight count on from 1440.
float MinutesOfSessionDay(Door& door) {
    Clock& clock = door.Os.Time();
    const int minute = MinuteOfDay(clock);
    if (door.SessionClockStartMs == 0) return static_cast<float>(minute);
    const std::int64_t days =
        LocalDayNumber(clock, clock.NowMs()) - LocalDayNumber(clock, door.SessionClockStartMs);
    return static_cast<float>(days * 1440 + minute);
}

}  // namespace

std::string ClockHourMinute(Door& door) {
    return ClockText(door.Os.Time()).substr(0, 5);
}

void StartSessionClock(Door& door) {
    DoorSession& s = door.Session;
    door.SessionClockStartMs = door.Os.Time().NowMs();
    s.SessionDeadline = static_cast<float>(MinuteOfDay(door.Os.Time())) + s.MinutesAllowed;
    s.MinutesLeft = TimeLeft(door);
    s.LogonTime = ClockHourMinute(door);
}

float TimeLeft(Door& door) {
    const float deadline = door.Session.SessionDeadline;
    const float now = MinutesOfSessionDay(door);
    if (door.SessionClockStartMs != 0 || now <= deadline) return deadline - now;
    // Without a session day to count from, a deadline behind the clock lies
    // after the next midnight.
    return deadline + 1440 - now;
}

void CreditElapsed(Door& door, float startSeconds) {
    float now = static_cast<float>(SecondsSinceMidnight(door.Os.Time()));
    if (startSeconds > now) now += 86400;
    const float elapsed = std::floor((now - startSeconds) / 60);
    door.Session.SessionDeadline += elapsed;
    door.Session.TimeCredit += elapsed;
}

}  // namespace kit
