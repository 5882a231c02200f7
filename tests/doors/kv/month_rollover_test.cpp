// The first session of a new month closes the old one: leaders named in the
// header, every player's month cleared; later sessions leave the file alone.

#include "doors/kv/month_rollover.h"

#include "doors/kv/record_game.h"

#include <gtest/gtest.h>

#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::FileBytes;
using testing::HeaderBytes;
using testing::Player;

// Players with this month's averages; all-time averages and counters that
// the roll-over must keep.
std::vector<Player> Players(const std::vector<std::pair<const char*, float>>& months) {
    std::vector<Player> players;
    int i = 0;
    for (const auto& [name, month] : months) {
        ++i;
        // The total and the all-time average differ from player to player, 11 and 41 for the
        // first, 12 and 42 for the second, so a record written to another's place would show.
        players.push_back({name, "11-30-2026", 1, 10 + i, 3, 59, month, 40.0f + i});
    }
    return players;
}

// What the close should make of the players: the month's count and average are zero, all else and
// the order in the file stay. It works on its own copy, so the caller's list remains the state
// before the close.
std::vector<Player> Cleared(std::vector<Player> players) {
    for (Player& p : players) {
        p.Month = 0;
        p.MonthKivo = 0;
    }
    return players;
}

struct RolloverCase {
    const char* What;
    std::vector<std::pair<const char*, float>> Months;
    std::string Header;  // after the roll-over
};

class MonthRolloverTest : public ::testing::TestWithParam<RolloverCase> {
protected:
    void SetUp() override { t.StartLocal(1); }
    // One session up to the roll-over, in the order it needs: the file is opened, the caller
    // looked up, then the month compared. A new Stats is built for it, so that a second session
    // takes the header from the file and not from the first one's memory.
    void StartSession() {
        stats = std::make_unique<Stats>(t.door);
        OpenStatsFile(t.door, *stats, testing::DataDir(dir));
        FindPlayer(t.door, *stats);
        MonthRollover(t.door, *stats);
    }

    kit::testing::TestDoor t;
    kit::testing::TempDir dir;
    std::unique_ptr<Stats> stats;
};

TEST_P(MonthRolloverTest, NamesTheLeadersAndClearsTheMonth) {
    const std::vector<Player> players = Players(GetParam().Months);
    // The old header has its own value and two names, so a field that the close leaves alone can
    // be told from one it blanks.
    dir.WriteFile("kv.dat", FileBytes(HeaderBytes(12.5f, 11, "OLD", "OLDER"), players));
    StartSession();
    const std::string after = FileBytes(GetParam().Header, Cleared(players));
    // The whole file is compared, so the sorting that finds the leaders must not change the order
    // of the records.
    EXPECT_EQ(dir.ReadFile("kv.dat"), after);
    EXPECT_EQ(stats->Header.StatsMonth, 12);
    EXPECT_NE(testing::ScreenText(t).find("Initializing new month, please wait..."),
              std::string::npos);

    // The second session of the month changes nothing.
    StartSession();
    EXPECT_EQ(dir.ReadFile("kv.dat"), after);
}

// The second name is blank when the best of several players stands alone, and filled when the top
// is tied. With one player it is not written at all and "OLDER" stays; with no players the month
// number is the one thing that changes.
INSTANTIATE_TEST_SUITE_P(
    Kivo, MonthRolloverTest,
    ::testing::Values(RolloverCase{"one leader",
                                   {{"ANN", 30}, {"BOB", 40}, {"CY", 35}},
                                   HeaderBytes(40, 12, "BOB", "")},
                      // The gap sort's first step swaps ANN and CY: CY leads before BOB.
                      RolloverCase{"two tied",
                                   {{"ANN", 30}, {"BOB", 40}, {"CY", 40}},
                                   HeaderBytes(40, 12, "CY", "BOB")},
                      // Three tied: the sort leaves BOB first, then ANN, then CY.
                      RolloverCase{"three tied",
                                   {{"DEE", 10}, {"ANN", 40}, {"BOB", 40}, {"CY", 40}},
                                   HeaderBytes(40, 12, "BOB", "ANN")},
                      RolloverCase{"one player keeps the old second name",
                                   {{"ANN", 30}},
                                   HeaderBytes(30, 12, "ANN", "OLDER")},
                      RolloverCase{"no players", {}, HeaderBytes(12.5f, 12, "OLD", "OLDER")}),
    [](const auto& info) {
        // A test name may not contain blanks, so "one leader" becomes "one_leader".
        std::string name = info.param.What;
        for (char& c : name)
            c = c == ' ' ? '_' : c;
        return name;
    });

// Clearing the records in the file is not enough: the caller's copy is in memory, and a stale 4
// games at 33 would come back with the next save. The total of 10 shows that it is the caller's
// own record which was found.
TEST(MonthRollover, TheCallersRecordInMemoryHasItsMonthCleared) {
    kit::testing::TestDoor t;
    t.StartLocal(1);
    kit::testing::TempDir dir;
    dir.WriteFile("kv.dat", FileBytes(HeaderBytes(0, 11, "NONE"),
                                      {{"JOHN SMITH", "11-30-2026", 2, 10, 4, 59, 33, 30}}));
    Stats stats(t.door);
    OpenStatsFile(t.door, stats, testing::DataDir(dir));
    FindPlayer(t.door, stats);
    MonthRollover(t.door, stats);
    EXPECT_EQ(stats.Caller.PlayedMonth, 0);
    EXPECT_EQ(stats.Caller.MonthKivo, 0);
    EXPECT_EQ(stats.Caller.PlayedToday, 0);
    EXPECT_EQ(stats.Caller.PlayedTotal, 10);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// This node's header in memory still says 11 when the file already says 12. Going by memory, it
// would close the month again with ANN's average already cleared, and her 30 in the header would
// be lost.
TEST(MonthRollover, ANodeThatFindsTheMonthClosedMeanwhileLeavesItAlone) {
    kit::testing::TestDoor t;
    t.StartLocal(1);
    kit::testing::TempDir dir;
    const std::vector<Player> players = {{"ANN", "11-30-2026", 1, 10, 3, 59, 30, 40}};
    dir.WriteFile("kv.dat", FileBytes(HeaderBytes(0, 11, "NONE"), players));
    Stats stats(t.door);
    OpenStatsFile(t.door, stats, testing::DataDir(dir));
    FindPlayer(t.door, stats);

    // Another node closes November after this one read the header.
    const std::string closed = FileBytes(HeaderBytes(30, 12, "ANN"), Cleared(players));
    dir.WriteFile("kv.dat", closed);
    MonthRollover(t.door, stats);
    EXPECT_EQ(dir.ReadFile("kv.dat"), closed);
    // The text comes padded to the field's width, so just the name's three letters are compared.
    EXPECT_EQ(stats.Header.Leader.Text().substr(0, 3), "ANN");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A session that began on the last evening of December and whose game ends
// in January.
class MonthEndTest : public ::testing::Test {
protected:
    // The roll-over at 23:50 finds December already current and changes nothing. The clock then
    // passes midnight with December's header and player still in memory, which is the state
    // RecordGame starts from in these tests.
    void SetUp() override {
        t.StartLocal(1);
        t.os.clock.Set(2026, 12, 31, 23, 50, 0);
        dir.WriteFile("kv.dat", FileBytes(HeaderBytes(0, 12, "NONE"), december));
        OpenStatsFile(t.door, stats, testing::DataDir(dir));
        FindPlayer(t.door, stats);
        MonthRollover(t.door, stats);
        t.os.clock.Set(2027, 1, 1, 0, 5, 0);
    }
    // Run gives no exit status when the call simply returns, hence EXPECT_FALSE. The file is read
    // without a check because SetUp has written it.
    std::string Recorded(int score) {
        EXPECT_FALSE(t.Run([&] { RecordGame(t.door, stats, score); }));
        return *dir.ReadFile("kv.dat");
    }

    kit::testing::TestDoor t;
    kit::testing::TempDir dir;
    Stats stats{t.door};
    const std::vector<Player> december = {{"ANN", "12-30-2026", 1, 10, 4, 90, 80, 70},
                                          {"JOHN SMITH", "12-31-2026", 2, 9, 9, 60, 50, 40}};
    // January as the close leaves it, before the game.
    const std::string january = HeaderBytes(80, 1, "ANN");
};

// The other node's close is put on disk behind this session's back. Writing the header or the
// month's counters from memory would bring December back.
TEST_F(MonthEndTest, AnotherNodesCloseIsNotUndone) {
    dir.WriteFile("kv.dat", FileBytes(january, Cleared(december)));
    // The game is the first of the day and of the month, so both counts are 1 and the month's
    // average is the score, 60. The total goes from 9 to 10 and the all-time average to 0.9 * 40 +
    // 6 = 42. That sum is worked out in double and rounded once to float, since the bytes must
    // match exactly.
    EXPECT_EQ(Recorded(60), FileBytes(january, {{"ANN", "12-30-2026", 1, 10, 0, 90, 0, 70},
                                                {"JOHN SMITH", "01-01-2027", 1, 10, 1, 60, 60,
                                                 static_cast<float>(0.9 * 40 + 6)}}));
    EXPECT_EQ(stats.Header.StatsMonth, 1);
}

// The file still holds December here, yet the result must equal the one above. Were the game
// counted first, its 60 would enter December's average and the close would then wipe it from
// January.
TEST_F(MonthEndTest, AMonthNobodyClosedIsClosedBeforeTheGameCounts) {
    EXPECT_EQ(Recorded(60), FileBytes(january, {{"ANN", "12-30-2026", 1, 10, 0, 90, 0, 70},
                                                {"JOHN SMITH", "01-01-2027", 1, 10, 1, 60, 60,
                                                 static_cast<float>(0.9 * 40 + 6)}}));
    EXPECT_EQ(stats.Header.StatsMonth, 1);
}

}  // namespace
}  // namespace kv
