#pragma once
// The order of the rank table: best average first, by a diminishing-gap
// exchange sort whose steps decide where tied players come out, and with
// that their ranks.

#include <vector>

#include "doors/kv/records.h"

namespace kv {

enum class RankKey { Month, AllTime };

float KeyOf(const PlayerRecord& player, RankKey key);
// Reorders entries 2 to n of the table, descending by the key.
void RankSort(std::vector<PlayerRecord>& table, int n, RankKey key);

}  // namespace kv
