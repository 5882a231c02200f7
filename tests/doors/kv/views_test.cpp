// The caller's statistics and the hall of fame as the local screen shows them.

#include "doors/kv/views.h"

#include <gtest/gtest.h>

#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::Blanks;
using testing::FileBytes;
using testing::HeaderBytes;

// Fixture for a caller who has been looked up in a kv.dat of the test's own. Each test calls Start
// first, then queues the keys, then runs the view.
class ViewsTest : public ::testing::Test {
protected:
    // The order matters: the file must be written before OpenStatsFile, and FindPlayer needs it
    // open. The header's 38.5, ANN and BOB come back in the hall of fame's line on last month.
    void Start(const std::vector<testing::Player>& players) {
        t.StartLocal(1);
        dir.WriteFile("kv.dat", FileBytes(HeaderBytes(38.5f, 12, "ANN", "BOB"), players));
        OpenStatsFile(t.door, stats, testing::DataDir(dir));
        FindPlayer(t.door, stats);
    }

    kit::testing::TestDoor t;
    kit::testing::TempDir dir;
    // Built from t.door, so it has to be declared after t.
    Stats stats{t.door};
};

TEST_F(ViewsTest, MyStatsShowTheRecordAndTheRank) {
    // After the date come the games today, in total and this month, then the best score, this
    // month's average and the all-time one. John's 2, 7, 3 therefore appear below as 2 today, 3
    // this month and 7 in total.
    Start({{"ANN", "12-01-2026", 0, 9, 4, 684, 100, 99.5f},
           {"JOHN SMITH", "12-23-2026", 2, 7, 3, 59, 31.5f, 27.333334f}});
    // The key that ends the view is queued beforehand, since Run returns only when the view is
    // done. A false result means that the session was not ended.
    t.SysopTypes("x");
    EXPECT_FALSE(t.Run([&] { ShowMyStats(t.door, stats); }));
    EXPECT_EQ(t.Row(2), Blanks(32) + "JOHN SMITH");
    EXPECT_EQ(t.Row(4), Blanks(24) + "Last Played:       12-23-2026");
    EXPECT_EQ(t.Row(6), Blanks(24) + "Played Today:       2");
    EXPECT_EQ(t.Row(8), Blanks(24) + "Played this Month:  3");
    EXPECT_EQ(t.Row(10), Blanks(24) + "Played Total:       7");
    EXPECT_EQ(t.Row(12), Blanks(24) + "Best Score:         59");
    EXPECT_EQ(t.Row(14), Blanks(24) + "KIVO this Month:    31.5");
    // 27.333334f is shown with seven significant digits.
    EXPECT_EQ(t.Row(16), Blanks(24) + "All-Time KIVO:      27.33333");
    EXPECT_EQ(t.Row(18), Blanks(24) + "Your Rank:          2nd of 2");
    EXPECT_EQ(t.Attribute(10, 1), 0x11);  // cleared to blue
}

// John has no record in the file, so his rank is a plain 0 without an ordinal ending, and only ANN
// is counted in the total.
TEST_F(ViewsTest, ANewCallerHasRankZero) {
    Start({{"ANN", "12-01-2026", 0, 9, 4, 684, 100, 99.5f}});
    t.SysopTypes("x");
    EXPECT_FALSE(t.Run([&] { ShowMyStats(t.door, stats); }));
    EXPECT_EQ(t.Row(4), Blanks(24) + "Last Played:       12-23-2026");
    EXPECT_EQ(t.Row(6), Blanks(24) + "Played Today:       0");
    EXPECT_EQ(t.Row(18), Blanks(24) + "Your Rank:          0 of 1");
}

struct OrderCase {
    const char* Key;
    std::vector<std::string> Rows;  // rows 7 on, as shown
    friend void PrintTo(const OrderCase& c, std::ostream* os) {
        *os << "key " << (std::string_view(c.Key) == "\r" ? "Enter" : c.Key);
    }
};

// ViewsTest is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HallOfFame : public ViewsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HallOfFame, ShowsTheTopTenInTheOrderAskedFor) {
    Start({{"ANN", "12-01-2026", 0, 9, 4, 684, 20, 99.5f},
           {"BOB", "12-02-2026", 0, 5, 2, 59, 40, 50},
           {"CY", "12-03-2026", 0, 0, 0, 0, 0, 0}});
    // The first key picks the order, the second leaves the list.
    t.SysopTypes(GetParam().Key);
    t.SysopTypes("x");
    EXPECT_FALSE(t.Run([&] { ShowHallOfFame(t.door, stats); }));
    EXPECT_EQ(t.Row(1), Blanks(26) + "*** Kivo Hall of Fame ***");
    EXPECT_EQ(t.Row(2), std::string(79, '\xCD'));
    EXPECT_EQ(t.Row(3), Blanks(21) + "Last Month's Kivo:   38.5  ANN  BOB");
    EXPECT_EQ(t.Row(4),
              "                      Last     Games   Kivo     Best     Overall   Overall");
    for (std::size_t i = 0; i < GetParam().Rows.size(); ++i) {
        EXPECT_EQ(t.Row(7 + static_cast<int>(i)), GetParam().Rows[i]);
    }
    EXPECT_EQ(t.Row(7 + static_cast<int>(GetParam().Rows.size())), "");  // CY has no game
}

// Name, then the columns 20, 33, 40, 49, 61 and 70; numbers with their
// leading blank.
const std::string kAnn =
    "ANN                12-01-2026    4     20.00     684         9       99.50";
const std::string kBob =
    "BOB                12-02-2026    2     40.00     59          5       50.00";

// Key 1 sorts by this month's average, BOB's 40 before ANN's 20. Key 2 and Enter put ANN first,
// whose all-time 99.5 beats 50.
INSTANTIATE_TEST_SUITE_P(Kivo, HallOfFame,
                         ::testing::Values(OrderCase{"1", {kBob, kAnn}},
                                           OrderCase{"2", {kAnn, kBob}},
                                           OrderCase{"\r", {kAnn, kBob}}),
                         kit::testing::PrintedName());

TEST_F(ViewsTest, TheLeaderColourFollowsTheAllTimeAverage) {
    Start({{"ANN", "12-01-2026", 0, 9, 4, 684, 20, 50},
           {"BOB", "12-02-2026", 0, 5, 2, 59, 40, 50},
           {"CY", "12-03-2026", 0, 5, 2, 59, 30, 40}});
    t.SysopTypes("1x");
    EXPECT_FALSE(t.Run([&] { ShowHallOfFame(t.door, stats); }));
    // By this month: BOB, CY, ANN; BOB's all-time average leads, ANN's is level.
    EXPECT_EQ(t.Row(7).substr(0, 3), "BOB");
    // BOB and ANN share the highest all-time average, 50, and both get 0x0C, so a tie counts as
    // leading. CY's 40 is below it and gets 0x0D, although CY stands above ANN in this month's
    // order.
    EXPECT_EQ(t.Attribute(7, 1), 0x0C);
    EXPECT_EQ(t.Attribute(8, 1), 0x0D);
    EXPECT_EQ(t.Attribute(9, 70), 0x0C);
}

}  // namespace
}  // namespace kv
