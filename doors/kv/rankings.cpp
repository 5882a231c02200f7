/*
 * Builds the fixed lines and decides which players show and in which colour.
 */
#include "doors/kv/rankings.h"

#include "kit/base/number_text.h"
#include "kit/base/text.h"

namespace kv {

std::string RuleLine() {
    return std::string(79, '\xCD');
}

std::string LastMonthLine(const StatsHeader& header) {
    // Stored names are padded with blanks, hence the trimming; without a tied second leader the
    // line ends in two blanks.
    return "Last Month's Kivo:  " + kit::NumberText(header.LastMonthKivo) + "  " +
           kit::TrimRight(header.Leader.Text()) + "  " + kit::TrimRight(header.SecondLeader.Text());
}

bool Shown(const PlayerRecord& player) {
    return player.AllTimeKivo > 0;
}

int RowColour(const TopTen& top, const PlayerRecord& player) {
    return player.AllTimeKivo == top.front().AllTimeKivo ? kLeaderColour : kOtherColour;
}

}  // namespace kv
