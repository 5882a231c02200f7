#pragma once
// The caller's time: the session clock, minutes left, time given back.

#include "kit/session/door.h"

namespace kit {

// Starts the session clock once the reader knows MinutesAllowed:
// SessionDeadline, MinutesLeft and LogonTime.
void StartSessionClock(Door& door);
// Minutes left before SessionDeadline (negative once it has passed).
float TimeLeft(Door& door);
// Adds the whole minutes since `startSeconds` (seconds since midnight, read
// earlier) to SessionDeadline and TimeCredit.
void CreditElapsed(Door& door, float startSeconds);
// "HH:MM" of the clock now.
std::string ClockHourMinute(Door& door);

}  // namespace kit
