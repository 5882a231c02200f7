#pragma once
// kvrank.blt, the board's bulletin of both top-ten tables: plain text with
// the board's own @CLS@, @MORE@ and @X colour codes.

#include <string>
#include <vector>

#include "doors/kv/player_stats.h"
#include "doors/kv/records.h"
#include "kit/session/door.h"

namespace kv {

// In the program's current directory, where the board is told to look.
inline constexpr const char* kBulletinName = "kvrank.blt";

// The whole bulletin for entries 2 to n of the table: the all-time table,
// then after "@MORE@" this month's.
std::string BulletinText(const StatsHeader& header, std::vector<PlayerRecord> table, int n);
// Writes the bulletin into the program's current directory, replacing the
// one there; called when the caller leaves through the menu.
void WriteBulletin(kit::Door& door, Stats& stats);

}  // namespace kv
