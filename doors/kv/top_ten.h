#pragma once
// The first ten players of the orders the hall of fame and the bulletin
// show, read from kv.dat without the rest of it, so that a view costs the
// same on a board of a million players as on one of ten. The file is kept
// in all-time order, best first: that order's ten are its first ten
// records, and so are the file's own. This month's ten are found in one
// pass over the records, a run at a time, keeping only the best ten met;
// players level on the month stay in the file's order.

#include <string_view>
#include <vector>

#include "doors/kv/player_stats.h"
#include "doors/kv/records.h"

namespace kv {

inline constexpr int kTopPlayers = 10;

// A table's players in its order, at most ten, those without a counted game
// still among them (see Shown).
using TopTen = std::vector<PlayerRecord>;

// The best ten by this month's average of the player records it is given
// in the file's order.
class MonthTopTen {
public:
    // Whole player records as they stand in the file, the next ones in its
    // order.
    void Add(std::string_view records);
    const TopTen& Players() const { return players_; }

private:
    TopTen players_;
};

// The file's first ten players: its own order, which is the all-time order.
TopTen AllTimeTopTen(Stats& stats);
// This month's first ten.
TopTen MonthTopTenOf(Stats& stats);

}  // namespace kv
