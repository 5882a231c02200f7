// The first ten of each order, read from kv.dat as the views show them: the
// file's first ten for the all-time order, and this month's best ten found
// in one pass, players level on the month in the file's order.

#include "doors/kv/top_ten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kit/base/text.h"
#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::HeaderBytes;
using testing::PlayerBytes;

std::vector<std::string> Names(const TopTen& top) {
    std::vector<std::string> names;
    for (const PlayerRecord& player : top)
        names.push_back(kit::TrimRight(player.Name.Text()));
    return names;
}

// Players in the file's order with these months' averages.
std::string Records(const std::vector<float>& months) {
    std::string records;
    for (std::size_t i = 0; i < months.size(); ++i) {
        records += PlayerBytes({"P" + std::to_string(i), "12-01-2026", 0, 9, 3, 100, months[i],
                                500.0f - static_cast<float>(i)});
    }
    return records;
}

TEST(MonthTopTen, KeepsTheBestTenAndTheFilesOrderAmongLevelPlayers) {
    MonthTopTen top;
    top.Add(Records({10, 30, 20, 30, 0, 40, 30, 5, 6, 7, 8, 9, 30, 1}));
    EXPECT_EQ(Names(top.Players()), (std::vector<std::string>{"P5", "P1", "P3", "P6", "P12", "P2",
                                                              "P0", "P11", "P10", "P9"}));
}

TEST(MonthTopTen, WithFewerThanTenPlayersHasThemAll) {
    MonthTopTen top;
    top.Add(Records({0, 0, 7}));
    EXPECT_EQ(Names(top.Players()), (std::vector<std::string>{"P2", "P0", "P1"}));
}

// The pass over a large file, a run of records at a time, finds the same
// ten as sorting the whole file would, level players in the file's order.
TEST(MonthTopTen, OfALargeFileIsTheWholeSortsFirstTen) {
    std::mt19937 generator(46);
    std::uniform_int_distribution<int> average(0, 40);
    std::vector<float> months(5000);
    for (float& month : months)
        month = static_cast<float>(average(generator)) / 4;

    kit::testing::TestDoor t;
    t.StartLocal(1);
    kit::testing::TempDir dir;
    dir.WriteFile("kv.dat", HeaderBytes(0, 12, "NONE") + Records(months));
    Stats stats(t.door);
    OpenStatsFile(t.door, stats, testing::DataDir(dir));

    std::vector<std::size_t> order(months.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return months[a] > months[b]; });
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 10; ++i)
        expected.push_back("P" + std::to_string(order[i]));
    EXPECT_EQ(Names(MonthTopTenOf(stats)), expected);

    std::vector<std::string> first;
    for (int i = 0; i < 10; ++i)
        first.push_back("P" + std::to_string(i));
    EXPECT_EQ(Names(AllTimeTopTen(stats)), first);
}

}  // namespace
}  // namespace kv
