/*
 * Makes the fixed lines of the rankings and chooses which table entries are shown and in which
 * colour.
 */
#include "doors/kv/rankings.h"

#include "kit/base/number_text.h"
#include "kit/base/text.h"

namespace kv {

std::string RuleLine() {
    return std::string(79, '\xCD');
}

std::string LastMonthLine(const StatsHeader& header) {
    return "Last Month's Kivo:  " + kit::NumberText(header.LastMonthKivo) + "  " +
           kit::TrimRight(header.Leader.Text()) + "  " + kit::TrimRight(header.SecondLeader.Text());
}

std::vector<int> TopTen(const std::vector<PlayerRecord>& table, int n) {
    // Players start at entry 2, so ten of them end at 11: n = 10 stops at 10, n = 50 at 11. An
    // entry skipped below is not replaced by entry 12.
    const int last = n <= 10 ? n : 11;
    std::vector<int> shown;
    for (int entry = 2; entry <= last; ++entry) {
        if (table[entry].AllTimeKivo > 0) shown.push_back(entry);
    }
    return shown;
}

int RowColour(const std::vector<PlayerRecord>& table, int entry) {
    return table[entry].AllTimeKivo == table[2].AllTimeKivo ? kLeaderColour : kOtherColour;
}

}  // namespace kv
