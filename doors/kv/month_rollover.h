#pragma once
// Closing a statistics month: the first session of a new calendar month
// names the month's leaders in the header and clears every player's month.

#include "doors/kv/player_stats.h"
#include "kit/session/door.h"

namespace kv {

void MonthRollover(kit::Door& door, Stats& stats);

}  // namespace kv
