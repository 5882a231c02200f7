#pragma once
// The caller's time limit: warnings at 5, 3 and 1 minutes left, the end of
// the call when it is up, and time given or taken by the sysop.

#include "kit/session/door.h"

namespace kit {

void CheckTime(Door& door, float minutesLeft);
// The check every print makes before its text: minutes left worked out and
// checked, unless a warning being printed asked that the next print skip it.
void CheckTimeBeforeText(Door& door);
// Moves SessionDeadline and TimeCredit; the caller loses at most the time left.
void AdjustTime(Door& door, float minutes);

}  // namespace kit
