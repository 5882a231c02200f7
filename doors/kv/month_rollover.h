#pragma once
// Closing a statistics month: the first session of a new calendar month
// names the month's leaders in the header and clears every player's month,
// through the journal, so that a node killed half-way leaves the close for
// the next node to finish.

#include "doors/kv/player_stats.h"
#include "kit/session/door.h"

namespace kv {

void MonthRollover(kit::Door& door, Stats& stats);
// The close itself, with the whole-file lock held: the header in memory
// becomes the new month's.
void CloseMonth(kit::Door& door, Stats& stats);

}  // namespace kv
