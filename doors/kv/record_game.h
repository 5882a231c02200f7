#pragma once
// A counted game (final score over 22): the caller's record updated and
// moved to its new rank in kv.dat the moment the game is over, before the
// caller is asked for any key, so that a caller who hangs up on the last
// screens loses nothing; the report of what changed is shown after.

#include "doors/kv/player_stats.h"
#include "kit/session/door.h"

namespace kv {

inline constexpr int kCountedAbove = 22;

// What the report tells of a recorded game.
struct GameOutcome {
    float OldMonthKivo = 0;
    float OldAllTimeKivo = 0;
    int OldRank = 0;
    int NewRank = 0;
};

// Applies the game to the caller's record as kv.dat holds it now (another
// node may have closed the month, or the caller played on another node),
// closing the month first when the calendar has moved on, and moves the
// record to its rank; all behind the game gate, with the records it
// rewrites locked, journalled.
GameOutcome RecordGame(kit::Door& door, Stats& stats, int score);
// The changes of both averages, the caller's new rank, and a note of a best
// game; ended by a key.
void ShowGameReport(kit::Door& door, Stats& stats, const GameOutcome& outcome);

}  // namespace kv
