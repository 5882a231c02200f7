#pragma once
// What the hall of fame on screen and the bulletin share: the players shown
// of a top ten, the leader colour, and the fixed lines around the table.

#include <string>

#include "doors/kv/records.h"
#include "doors/kv/top_ten.h"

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
// Whether a player of the top ten is shown: players without a counted game
// are left out, leaving no gap.
bool Shown(const PlayerRecord& player);
// Light red for a row level with the all-time average of the table's first
// player (shown or not), else light magenta.
int RowColour(const TopTen& top, const PlayerRecord& player);

}  // namespace kv
