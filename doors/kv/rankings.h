#pragma once
// What the hall of fame on screen and the bulletin share: the top ten of the
// rank table, the leader colour, and the fixed lines around the table.

#include <string>
#include <vector>

#include "doors/kv/records.h"

namespace kv {

inline constexpr const char* kHeading1 =
    "                      Last     Games   Kivo     Best     Overall   Overall   ";
inline constexpr const char* kHeading2 =
    "  Name               Played   /Month  /Month    Game      Games      Kivo    ";

inline constexpr int kLeaderColour = 12, kOtherColour = 13;

// 79 double horizontal lines.
std::string RuleLine();
// "Last Month's Kivo:  " with last month's best average and its leaders.
std::string LastMonthLine(const StatsHeader& header);
// The entries shown of the table's first ten players (entries 2 to 11 of
// the n records), in table order, leaving out players without a counted game.
std::vector<int> TopTen(const std::vector<PlayerRecord>& table, int n);
// Light red for a row level with entry 2's all-time average, else light magenta.
int RowColour(const std::vector<PlayerRecord>& table, int entry);

}  // namespace kv
