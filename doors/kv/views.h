#pragma once
// The caller's own statistics screen and the hall of fame on screen.

#include "doors/kv/player_stats.h"
#include "kit/session/door.h"

namespace kv {

void ShowMyStats(kit::Door& door, Stats& stats);
// Asks for the order (this month, all-time, or Enter for the file's order)
// and shows the top ten, read from kv.dat as they are shown (see top_ten.h).
void ShowHallOfFame(kit::Door& door, Stats& stats);

}  // namespace kv
