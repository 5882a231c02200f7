// Counted games: the caller's record in kv.dat byte for byte, the report on
// the screen, and the file re-sorted.

#include "doors/kv/record_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::FileBytes;
using ::testing::HasSubstr;
using testing::HeaderBytes;
using ::testing::Not;
using testing::Player;

// Runs whole counted games against a real kv.dat. A test calls StartSession before Record, which
// uses stats unchecked; writing the file between the two plays the part of another node.
class RecordGameTest : public ::testing::Test {
protected:
    void SetUp() override { t.StartLocal(1); }
    std::string KvDat() const { return dir.Path("kv.dat").string(); }
    // A session of its own: the file opened and the caller looked up.
    void StartSession() {
        // Assigning the new Stats destroys the one from an earlier session, so its file is let go
        // before kv.dat is opened again.
        stats = std::make_unique<Stats>(t.door);
        OpenStatsFile(t.door, *stats, testing::DataDir(dir));
        FindPlayer(t.door, *stats);
    }
    // One counted game with its report, ended by a key; the report's text.
    std::string Record(int score) {
        // The key is queued before the run, ready for the report when it waits for one.
        t.SysopTypes("x");
        // RecordGame is an argument of ShowGameReport, so the game is in the file before the
        // report is drawn.
        EXPECT_FALSE(
            t.Run([&] { ShowGameReport(t.door, *stats, RecordGame(t.door, *stats, score)); }));
        return testing::ScreenText(t);
    }

    kit::testing::TestDoor t;
    kit::testing::TempDir dir;
    std::unique_ptr<Stats> stats;
    const std::string header = HeaderBytes(0, 12, "NONE");
};

// A new caller's old place is the end of the list, here 1st of 1, so the rank "remains" although
// he had no record before.
TEST_F(RecordGameTest, TheFirstGameMakesTheCallersRecord) {
    StartSession();
    const std::string report = Record(29);
    EXPECT_EQ(dir.ReadFile("kv.dat"),
              FileBytes(header, {{"JOHN SMITH", "12-23-2026", 1, 1, 1, 29, 29, 29}}));
    EXPECT_THAT(report, HasSubstr("JOHN SMITH\n"));
    EXPECT_THAT(report, HasSubstr("Your monthly Kivo increased by 29.\n"));
    EXPECT_THAT(report, HasSubstr("Your total Kivo increased by 29.\n"));
    EXPECT_THAT(report, HasSubstr("Your rank remains 1st of 1.\n"));
    EXPECT_THAT(report, HasSubstr("That was your best game yet!\n"));
    EXPECT_EQ(stats->Rank, 1);
}

// The second game follows in the same session: 1/2 x 29 + 34/2 = 31.5, a rise of 2.5. Each counter
// goes to 2 and the best score to 34.
TEST_F(RecordGameTest, AveragesRunOverTheCountedGames) {
    StartSession();
    Record(29);
    const std::string report = Record(34);
    EXPECT_EQ(dir.ReadFile("kv.dat"),
              FileBytes(header, {{"JOHN SMITH", "12-23-2026", 2, 2, 2, 34, 31.5f, 31.5f}}));
    EXPECT_THAT(report, HasSubstr("Your monthly Kivo increased by 2.5.\n"));
    EXPECT_THAT(report, HasSubstr("Your total Kivo increased by 2.5.\n"));
}

// The two averages start apart so that one game tests both: 29 pulls the month's 31.5 down but
// leaves the all-time 29 where it is. No change is worded as an increase by 0, and 29 does not
// beat the best of 34.
TEST_F(RecordGameTest, ALowerScoreDecreasesAndAnEqualOneChangesNothing) {
    dir.WriteFile("kv.dat",
                  FileBytes(header, {{"JOHN SMITH", "12-23-2026", 2, 2, 2, 34, 31.5f, 29}}));
    StartSession();
    const std::string report = Record(29);
    // (2/3 x 31.5) + 29/3 = 30.666666: the change cut to thousandths.
    EXPECT_THAT(report, HasSubstr("Your monthly Kivo decreased by .833.\n"));
    EXPECT_THAT(report, HasSubstr("Your total Kivo increased by 0.\n"));
    EXPECT_THAT(report, Not(HasSubstr("best game")));
    // The file is compared byte for byte, so the expected average is worked out in double and
    // narrowed to float once; rounding at each step could change its last bit.
    EXPECT_EQ(dir.ReadFile("kv.dat"),
              FileBytes(header, {{"JOHN SMITH", "12-23-2026", 3, 3, 3, 34,
                                  static_cast<float>(2.0 / 3 * 31.5 + 29.0 / 3), 29}}));
}

struct ChangeCase {
    // Stands for both the all-time and the month's count of games in the record.
    int GamesBefore;
    float MonthKivo;
    int Score;
    const char* Line;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.Line; }
};

class MonthlyChange : public RecordGameTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(MonthlyChange, IsCutToThousandths) {
    const ChangeCase& c = GetParam();
    dir.WriteFile("kv.dat", FileBytes(header, {{"JOHN SMITH", "12-23-2026", 0, c.GamesBefore,
                                                c.GamesBefore, 684, c.MonthKivo, 100}}));
    StartSession();
    // The newline pins the end of the line: without it, "increased by 0." would also be found in a
    // change such as 0.5.
    EXPECT_THAT(Record(c.Score), HasSubstr(std::string(c.Line) + "\n"));
}

// In the first case 1/2 x 29 + 34/2 = 31.5, up 2.5. Trailing zeros are dropped, a change below 1
// has no leading zero, and no change at all is a plain 0.
INSTANTIATE_TEST_SUITE_P(
    Kivo, MonthlyChange,
    ::testing::Values(ChangeCase{1, 29, 34, "Your monthly Kivo increased by 2.5."},
                      // 23 to 23.666666: .666, not .667
                      ChangeCase{2, 23, 25, "Your monthly Kivo increased by .666."},
                      ChangeCase{2, 31.5f, 29, "Your monthly Kivo decreased by .833."},
                      ChangeCase{2, 29, 29, "Your monthly Kivo increased by 0."}),
    kit::testing::PrintedName());

TEST_F(RecordGameTest, TheResortMovesTheCallerUpTheRanks) {
    std::vector<Player> players = {{"P1", "12-01-2026", 0, 9, 9, 684, 300, 300},
                                   {"P2", "12-01-2026", 0, 9, 9, 684, 250, 250},
                                   {"P3", "12-01-2026", 0, 9, 9, 684, 200, 200},
                                   {"P4", "12-01-2026", 0, 9, 9, 684, 150, 150},
                                   {"JOHN SMITH", "12-23-2026", 1, 3, 3, 59, 50, 50}};
    // Averages from 35 down to 5, all below John's 50, so the file starts in order with twelve
    // players and John fifth.
    for (int i = 5; i <= 11; ++i) {
        const float average = static_cast<float>(60 - 5 * i);
        players.push_back({"P" + std::to_string(i), "12-01-2026", 0, 1, 1, 29, average, average});
    }
    dir.WriteFile("kv.dat", FileBytes(header, players));
    StartSession();
    ASSERT_EQ(stats->Rank, 5);

    const std::string report = Record(684);
    // 3/4 x 50 + 684/4 = 208.5: between P2 and P3.
    EXPECT_THAT(report, HasSubstr("Your rank went from 5th to 3rd of 12.\n"));
    EXPECT_EQ(stats->Rank, 3);
    const Player john{"JOHN SMITH", "12-23-2026", 2, 4, 4, 684, 208.5f, 208.5f};
    // The expected order is built by hand: John goes in after P2, and the copy resumes at index 5
    // to skip his old entry at index 4.
    std::vector<Player> sorted = {players[0], players[1], john, players[2], players[3]};
    sorted.insert(sorted.end(), players.begin() + 5, players.end());
    EXPECT_EQ(dir.ReadFile("kv.dat"), FileBytes(header, sorted));
}

// Without a record the caller counts as last, 3rd of 3 once his own is added; 29 then passes Bob's
// 20 but not Ann's 40.
TEST_F(RecordGameTest, ANewCallerStartsFromTheLastPlace) {
    dir.WriteFile("kv.dat", FileBytes(header, {{"ANN", "12-01-2026", 0, 5, 5, 59, 40, 40},
                                               {"BOB", "12-01-2026", 0, 5, 5, 59, 20, 20}}));
    StartSession();
    EXPECT_THAT(Record(29), HasSubstr("Your rank went from 3rd to 2nd of 3.\n"));
}

// The second session has to find the record by the shortened name. If it compared all 31
// characters it would miss, and the second game would start another record instead of averaging to
// 31.5.
TEST_F(RecordGameTest, ANameOverTwentyCharactersKeepsOneRecord) {
    t.s.UserName = "BARTHOLOMEW MONTGOMERY SMITHERS";
    StartSession();
    Record(29);
    StartSession();
    EXPECT_EQ(stats->RecordNumber, 2);
    Record(34);
    EXPECT_EQ(
        dir.ReadFile("kv.dat"),
        FileBytes(header, {{"BARTHOLOMEW MONTGOME", "12-23-2026", 2, 2, 2, 34, 31.5f, 31.5f}}));
}

// At opening the free place was record 2, which the other node's caller has since taken. The game
// must count the records again and append at 3; the old rank is taken from that place too, hence
// "remains 2nd".
TEST_F(RecordGameTest, AnotherNodesNewCallerIsNotOverwritten) {
    StartSession();
    const Player other{"OTHER", "12-23-2026", 1, 1, 1, 30, 30, 30};
    dir.WriteFile("kv.dat", header + testing::PlayerBytes(other));
    const std::string report = Record(29);
    EXPECT_EQ(dir.ReadFile("kv.dat"),
              FileBytes(header, {other, {"JOHN SMITH", "12-23-2026", 1, 1, 1, 29, 29, 29}}));
    EXPECT_THAT(report, HasSubstr("Your rank remains 2nd of 2.\n"));
}

// John's average stays at 29, so his drop comes entirely from Zed, who was appended below him with
// 684 after the lookup and is sorted above him by this game.
TEST_F(RecordGameTest, TheResortTakesInRecordsOtherNodesAppended) {
    const Player john{"JOHN SMITH", "12-23-2026", 1, 1, 1, 29, 29, 29};
    dir.WriteFile("kv.dat", FileBytes(header, {john}));
    StartSession();
    const Player zed{"ZED", "12-23-2026", 1, 1, 1, 684, 684, 684};
    dir.WriteFile("kv.dat", FileBytes(header, {john, zed}));
    EXPECT_THAT(Record(29), HasSubstr("Your rank went from 1st to 2nd of 2.\n"));
    EXPECT_EQ(dir.ReadFile("kv.dat"),
              FileBytes(header, {zed, {"JOHN SMITH", "12-23-2026", 2, 2, 2, 29, 29, 29}}));
}

// 46 + 46 + 30 = 122 bytes, or 2.65 records, which rounds to 3: the piece counts as Bob's record,
// and John is added after it, not over it. Bob is then written back at full length, filled up with
// 16 zero bytes.
TEST_F(RecordGameTest, AShortLastRecordIsKeptAndNeverCutOff) {
    const std::string ann = testing::PlayerBytes({"ANN", "12-01-2026", 0, 5, 5, 59, 40, 40});
    const std::string partial = testing::PlayerBytes({"BOB", "12-01-2026", 0, 5, 5, 59, 20, 20});
    dir.WriteFile("kv.dat", header + ann + partial.substr(0, 30));
    StartSession();
    Record(29);
    // BOB's missing counters and averages read as zero: he sorts last.
    EXPECT_EQ(dir.ReadFile("kv.dat"),
              header + ann +
                  testing::PlayerBytes({"JOHN SMITH", "12-23-2026", 1, 1, 1, 29, 29, 29}) +
                  partial.substr(0, 30) + std::string(16, '\0'));
}

}  // namespace
}  // namespace kv
