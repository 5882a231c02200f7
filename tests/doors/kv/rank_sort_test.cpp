#include "doors/kv/rank_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/text.h"
#include "tests/support/case_name.h"

namespace kv {
namespace {

struct Entry {
    const char* Name;
    float Month, AllTime;
};

struct SortCase {
    std::vector<Entry> Entries;  // entries 2, 3, ... of the table
    RankKey Key;
    std::vector<std::string> Order;  // names after the sort, worked out by hand
    friend void PrintTo(const SortCase& c, std::ostream* os) {
        *os << (c.Key == RankKey::Month ? "Month" : "AllTime");
        for (const Entry& e : c.Entries)
            *os << " " << e.Name;
        if (c.Entries.empty()) *os << " nobody";
    }
};

class RankSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(RankSortTest, OrdersTiesAsTheGapSortLeavesThem) {
    const SortCase& c = GetParam();
    std::vector<PlayerRecord> table(2);
    for (const Entry& e : c.Entries) {
        PlayerRecord player;
        player.Name = e.Name;
        player.MonthKivo = e.Month;
        player.AllTimeKivo = e.AllTime;
        table.push_back(player);
    }
    const int n = static_cast<int>(table.size()) - 1;
    RankSort(table, n, c.Key);
    std::vector<std::string> order;
    for (int r = 2; r <= n; ++r)
        order.push_back(kit::TrimRight(table[r].Name.Text()));
    EXPECT_EQ(order, c.Order);
}

INSTANTIATE_TEST_SUITE_P(Kivo, RankSortTest,
                         ::testing::Values(
                             // gap 2 swaps A with C and B with D, gap 1 moves D up and A down: the
                             // tie C, B comes out the other way round from the file.
                             SortCase{{{"A", 0, 10}, {"B", 0, 20}, {"C", 0, 20}, {"D", 0, 30}},
                                      RankKey::AllTime,
                                      {"D", "C", "B", "A"}},
                             // Three tied behind a low first entry: B jumps over A.
                             SortCase{{{"X", 0, 1}, {"A", 0, 5}, {"B", 0, 5}, {"C", 0, 5}},
                                      RankKey::AllTime,
                                      {"B", "A", "C", "X"}},
                             // The same players by this month's average.
                             SortCase{{{"A", 30, 10}, {"B", 20, 20}, {"C", 20, 20}, {"D", 10, 30}},
                                      RankKey::Month,
                                      {"A", "B", "C", "D"}},
                             SortCase{{{"A", 1, 0}, {"B", 2, 0}}, RankKey::Month, {"B", "A"}},
                             SortCase{{{"A", 0, 0}}, RankKey::AllTime, {"A"}},
                             SortCase{{}, RankKey::AllTime, {}}),
                         kit::testing::PrintedName());

}  // namespace
}  // namespace kv
