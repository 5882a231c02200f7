#pragma once
// A counted game (final score over 22): the caller's record updated and
// written, the report of what changed, and the file re-sorted.

#include "doors/kv/player_stats.h"
#include "kit/session/door.h"

namespace kv {

inline constexpr int kCountedAbove = 22;

void RecordGame(kit::Door& door, Stats& stats, int score);
// The changes of both averages, the re-sort of kv.dat with the caller's new
// rank, and a note of a best game.
void ShowGameReport(kit::Door& door, Stats& stats, float oldMonthKivo, float oldAllTimeKivo);

}  // namespace kv
