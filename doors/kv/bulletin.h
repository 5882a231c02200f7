#pragma once
// kvrank.blt, the board's bulletin of both top-ten tables: plain text with
// the board's own @CLS@, @MORE@ and @X colour codes.

#include <string>

#include "doors/kv/player_stats.h"
#include "doors/kv/records.h"
#include "doors/kv/top_ten.h"
#include "kit/session/door.h"

namespace kv {

// In the program's current directory, where the board is told to look.
inline constexpr const char* kBulletinName = "kvrank.blt";

// The whole bulletin of the two top tens: the all-time table, then after
// "@MORE@" this month's.
std::string BulletinText(const StatsHeader& header, const TopTen& allTime, const TopTen& month);
// Writes the bulletin into the program's current directory, replacing the
// one there; called when the caller leaves through the menu.
void WriteBulletin(kit::Door& door, Stats& stats);

}  // namespace kv
