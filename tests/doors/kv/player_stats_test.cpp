// kv.dat opened and the caller looked up, checked against the file's bytes
// as the layout gives them.

#include "doors/kv/player_stats.h"

#include <gtest/gtest.h>

#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::FileBytes;
using testing::HeaderBytes;
using testing::Player;

// Each test gets its own directory, with JOHN SMITH calling on 12-23-2026 unless the test changes
// that. Records dated that day count as already played today.
class PlayerStatsTest : public ::testing::Test {
protected:
    void SetUp() override { t.StartLocal(1); }
    std::string KvDat() const { return dir.Path("kv.dat").string(); }
    // Opening comes first, as it fills the stats that the lookup works on. Tests that need only
    // the record count or raw records call OpenStatsFile alone.
    void Open() {
        OpenStatsFile(t.door, stats, testing::DataDir(dir));
        FindPlayer(t.door, stats);
    }

    kit::testing::TestDoor t;
    kit::testing::TempDir dir;
    // Built from t.door, so it must stay declared below t: members are constructed in the order of
    // declaration.
    Stats stats{t.door};
};

TEST_F(PlayerStatsTest, ANewFileHoldsOnlyTheHeader) {
    Open();
    EXPECT_EQ(dir.ReadFile("kv.dat"), HeaderBytes(0, 12, "NONE"));
    EXPECT_EQ(stats.N, 1);
    // The header is record 1, so a caller not yet in the file gets the place after the last
    // record, N + 1 = 2, and rank 0. Nothing is written for him yet, as the file's bytes above
    // show.
    EXPECT_EQ(stats.RecordNumber, 2);
    EXPECT_EQ(stats.Rank, 0);
    EXPECT_EQ(stats.Caller.Name.Text(), "JOHN SMITH          ");
    EXPECT_EQ(stats.Caller.LastPlayed.Text(), "12-23-2026");
}

TEST_F(PlayerStatsTest, AnEmptyFileGetsTheHeaderOfANewOne) {
    dir.WriteFile("kv.dat", "");
    Open();
    EXPECT_EQ(dir.ReadFile("kv.dat"), HeaderBytes(0, 12, "NONE"));
}

TEST_F(PlayerStatsTest, TheFirstSessionOfADayClearsTodaysGames) {
    const std::string header = HeaderBytes(31.5f, 12, "ANN", "BOB");
    const Player ann{"ANN", "12-23-2026", 2, 9, 4, 59, 40, 41};
    Player john{"JOHN SMITH", "12-22-2026", 5, 20, 10, 684, 100.5f, 90.25f};
    dir.WriteFile("kv.dat", FileBytes(header, {ann, john}));
    Open();

    // Only the caller's date and today's count change. ANN's two games today and JOHN's totals and
    // averages must come back byte for byte. He stands at record 3, which is rank 2 because the
    // header takes number 1.
    john.Date = "12-23-2026";
    john.Today = 0;
    EXPECT_EQ(dir.ReadFile("kv.dat"), FileBytes(header, {ann, john}));
    EXPECT_EQ(stats.RecordNumber, 3);
    EXPECT_EQ(stats.Rank, 2);
    EXPECT_EQ(stats.Caller.PlayedTotal, 20);
    EXPECT_EQ(stats.Caller.AllTimeKivo, 90.25f);
    EXPECT_EQ(stats.Header.LastMonthKivo, 31.5f);
    EXPECT_EQ(stats.Header.SecondLeader.Text(), "BOB                 ");
}

TEST_F(PlayerStatsTest, ALaterSessionTheSameDayWritesNothing) {
    const std::string bytes =
        FileBytes(HeaderBytes(0, 12, "NONE"), {{"JOHN SMITH", "12-23-2026", 3, 3, 3, 29, 25, 25}});
    dir.WriteFile("kv.dat", bytes);
    Open();
    EXPECT_EQ(dir.ReadFile("kv.dat"), bytes);
    EXPECT_EQ(stats.Caller.PlayedToday, 3);
}

TEST_F(PlayerStatsTest, NamesCompareExactlyButWithoutSurroundingBlanks) {
    // Record 2 differs in case and is passed over; record 3 matches once its leading blanks are
    // trimmed. Record 4 matches too, but the first match wins.
    dir.WriteFile("kv.dat", FileBytes(HeaderBytes(0, 12, "NONE"),
                                      {{"john smith"}, {"  JOHN SMITH"}, {"JOHN SMITH"}}));
    Open();
    EXPECT_EQ(stats.RecordNumber, 3);
}

TEST_F(PlayerStatsTest, ANameOverTwentyCharactersIsFoundByItsFirstTwenty) {
    t.s.UserName = "BARTHOLOMEW MONTGOMERY SMITHERS";
    // Record 2's name has 19 characters and record 3's has 20, so a match on a mere prefix would
    // wrongly stop at record 2.
    dir.WriteFile("kv.dat", FileBytes(HeaderBytes(0, 12, "NONE"),
                                      {{"BARTHOLOMEW MONTGOM"}, {"BARTHOLOMEW MONTGOME"}}));
    Open();
    EXPECT_EQ(stats.RecordNumber, 3);
}

// Bytes is the length of the whole file, header included, and must be at least 46, as the test
// subtracts the header's size from an unsigned number.
struct LengthCase {
    std::size_t Bytes;
    int Records;
    friend void PrintTo(const LengthCase& c, std::ostream* os) {
        *os << c.Bytes << " bytes as " << c.Records;
    }
};

class RecordCountTest : public PlayerStatsTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(RecordCountTest, RoundsTheLengthToWholeRecords) {
    // The filler is no valid player, so the caller is not looked up here.
    dir.WriteFile("kv.dat", HeaderBytes(0, 12, "NONE") + std::string(GetParam().Bytes - 46, 'x'));
    OpenStatsFile(t.door, stats, testing::DataDir(dir));
    EXPECT_EQ(stats.N, GetParam().Records);
}

// The lengths lie on both sides of each half: 68 / 46 = 1.48 gives 1, 114 / 46 = 2.48 gives 2 and
// 116 / 46 = 2.52 gives 3.
INSTANTIATE_TEST_SUITE_P(Kivo, RecordCountTest,
                         ::testing::Values(LengthCase{46, 1}, LengthCase{68, 1},
                                           LengthCase{69, 2},  // 1.5 rounds to the even 2
                                           LengthCase{92, 2}, LengthCase{114, 2},
                                           LengthCase{115, 2},  // 2.5 rounds to the even 2
                                           LengthCase{116, 3}),
                         kit::testing::PrintedName());

TEST_F(PlayerStatsTest, AShortLastRecordReadsItsMissingBytesAsZero) {
    const std::string full = testing::PlayerBytes({"ANN", "12-01-2026", 1, 2, 3, 4, 5, 6});
    // 46 + 46 + 40 = 132 bytes are 2.87 records, which round up to 3, so the last record is read
    // although its final six bytes are not in the file.
    dir.WriteFile("kv.dat", HeaderBytes(0, 12, "NONE") + full + full.substr(0, 40));
    OpenStatsFile(t.door, stats, testing::DataDir(dir));
    ASSERT_EQ(stats.N, 3);
    const PlayerRecord last = DecodePlayer(stats.File.Read(3));
    EXPECT_EQ(last.PlayedTotal, 2);
    EXPECT_EQ(last.MonthKivo, 0);
    EXPECT_EQ(Encode(last), full.substr(0, 40) + std::string(6, '\0'));
}

TEST_F(PlayerStatsTest, ANewCallerTakesTheEndOfTheFileAsItIsNow) {
    Open();
    ASSERT_EQ(stats.N, 1);
    // Another node appends a caller of its own meanwhile.
    const std::string other = testing::PlayerBytes({"OTHER", "12-23-2026", 1, 1, 1, 30, 30, 30});
    dir.WriteFile("kv.dat", *dir.ReadFile("kv.dat") + other);

    // The count is taken again under the lock, since N still says 1 from Open. The lookup then
    // covers OTHER's record too and returns 0, as JOHN SMITH has none.
    const RecordLock whole = stats.File.LockWhole();
    TakeRecordCount(stats);
    EXPECT_EQ(LocatePlayerRecord(t.door, stats), 0);
    EXPECT_EQ(stats.N, 2);
}

// Found is the record number expected at the game's end, counting the header as 1, or 0 when the
// caller's record is gone. What becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct MovedCase {
    const char* What;
    std::vector<Player> Before, After;  // the file at the start and at the game's end
    int Found;
};

class CallerMoved : public PlayerStatsTest, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(CallerMoved, IsFoundWhereItIsNow) {
    const std::string header = HeaderBytes(0, 12, "NONE");
    dir.WriteFile("kv.dat", FileBytes(header, GetParam().Before));
    Open();
    // The file changes behind the open Stats, which still has the caller at record 2 in every
    // case.
    dir.WriteFile("kv.dat", FileBytes(header, GetParam().After));
    const RecordLock whole = stats.File.LockWhole();
    TakeRecordCount(stats);
    EXPECT_EQ(LocatePlayerRecord(t.door, stats), GetParam().Found);
}

// All-time averages of 50, 40, 40 and 30 put ANN above JOHN SMITH, BOB level with him and CY
// below. His date is already today's, so Open leaves the file as written.
const Player kJohn{"JOHN SMITH", "12-23-2026", 0, 5, 5, 50, 40, 40};
const Player kAnn{"ANN", "12-01-2026", 0, 5, 5, 60, 50, 50};
const Player kBob{"BOB", "12-01-2026", 0, 5, 5, 60, 40, 40};
const Player kCy{"CY", "12-01-2026", 0, 5, 5, 60, 30, 30};

// In AmongItsTies ANN is record 2 and the two BOBs are 3 and 4, all with JOHN SMITH's average or
// better, so the average alone cannot pick out record 5; the name must decide.
INSTANTIATE_TEST_SUITE_P(
    Kivo, CallerMoved,
    ::testing::Values(MovedCase{"Unmoved", {kJohn, kCy}, {kJohn, kCy}, 2},
                      MovedCase{"DownAPlace", {kJohn, kCy}, {kAnn, kJohn, kCy}, 3},
                      MovedCase{"AmongItsTies", {kJohn, kCy}, {kAnn, kBob, kBob, kJohn, kCy}, 5},
                      // Out of order, so halving misses it: looked for everywhere.
                      MovedCase{"InAFileOutOfOrder", {kJohn, kCy}, {kCy, kJohn, kAnn}, 3},
                      MovedCase{"Gone", {kJohn, kCy}, {kAnn, kCy}, 0}),
    [](const auto& info) { return std::string(info.param.What); });

}  // namespace
}  // namespace kv
