// A counted game moves only the records between the player's old and new
// place; the file comes out byte for byte as the full re-sort leaves it, on
// random files full of ties, for players moving up, down, not at all, and
// for new players.

#include "doors/kv/rank_move.h"

#include <gtest/gtest.h>

#include <random>

#include "doors/kv/rank_sort.h"
#include "doors/kv/record_game.h"
#include "kit/base/text.h"
#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::HeaderBytes;
using testing::Player;
using testing::PlayerBytes;

constexpr std::size_t kSize = 46;

// Players with averages from a few values, so that many are tied, in the
// order the full re-sort gives them.
std::string RandomSortedPlayers(std::mt19937& random, int players, const std::string& today) {
    std::uniform_int_distribution<int> level(0, 6), games(1, 4);
    std::string records;
    for (int i = 0; i < players; ++i) {
        const float average = 25.0f + 5.0f * static_cast<float>(level(random));
        const int total = games(random);
        records += PlayerBytes({"P" + std::to_string(i), i % 3 == 0 ? today : "12-01-2026", 0,
                                total, total, 100, average, average});
    }
    return RankSortRecords(records, players + 1, RankKey::AllTime);
}

// The file as the full re-sort leaves it once `record` stands at `number`.
std::string FullResort(const std::string& file, int number, const std::string& record) {
    std::string records = file.substr(kSize);
    const std::size_t at = (static_cast<std::size_t>(number) - 2) * kSize;
    if (at == records.size()) {
        records += record;
    } else {
        records.replace(at, kSize, record);
    }
    const int n = static_cast<int>(records.size() / kSize) + 1;
    return file.substr(0, kSize) + RankSortRecords(records, n, RankKey::AllTime);
}

// The number of the record with this name in the file, or 0.
int NumberOf(const std::string& file, const std::string& name) {
    for (std::size_t at = kSize; at + kSize <= file.size(); at += kSize) {
        if (IsCallersRecord(std::string_view(file).substr(at, kSize), name)) {
            return static_cast<int>(at / kSize) + 1;
        }
    }
    return 0;
}

TEST(RankMove, GivesTheFullResortsBytesOnRandomFilesWithTies) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> size(1, 120), large(500, 3000), score(23, 60);
    int moved = 0, up = 0, down = 0;
    for (int round = 0; round < 300; ++round) {
        kit::testing::TestDoor t;
        t.StartLocal(1);
        kit::testing::TempDir dir;
        // Every tenth file large enough for many of the sort's gaps.
        const int players = round % 10 == 0 ? large(random) : size(random);
        const std::string file =
            HeaderBytes(0, 12, "NONE") + RandomSortedPlayers(random, players, "12-23-2026");
        dir.WriteFile("kv.dat", file);
        // Every fifth game a new player's first.
        const bool newPlayer = round % 5 == 0;
        const int caller = std::uniform_int_distribution<int>(2, players + 1)(random);
        t.s.UserName =
            newPlayer ? "NEW PLAYER" : kit::TrimRight(file.substr((caller - 1) * kSize, 20));

        Stats stats(t.door);
        OpenStatsFile(t.door, stats, testing::DataDir(dir));
        FindPlayer(t.door, stats);
        const int before = stats.RecordNumber;
        const GameOutcome outcome = RecordGame(t.door, stats, score(random));

        const std::string after = *dir.ReadFile("kv.dat");
        const int number = NumberOf(after, t.s.UserName);
        ASSERT_NE(number, 0);
        const std::string record = after.substr((number - 1) * kSize, kSize);
        ASSERT_EQ(after, FullResort(file, before, record)) << "round " << round;
        EXPECT_EQ(outcome.NewRank, number - 1);
        moved += outcome.NewRank != outcome.OldRank;
        up += outcome.NewRank < outcome.OldRank;
        down += outcome.NewRank > outcome.OldRank;
    }
    // The rounds took in every kind of move.
    EXPECT_GT(up, 30);
    EXPECT_GT(down, 30);
    EXPECT_LT(moved, 300);
}

// The records around the move out of order (a file from elsewhere): the
// full re-sort puts them right.
TEST(RankMove, AFileOutOfOrderAroundTheMoveIsSortedWhole) {
    kit::testing::TestDoor t;
    t.StartLocal(1);
    kit::testing::TempDir dir;
    const std::string header = HeaderBytes(0, 12, "NONE");
    const std::vector<Player> players = {{"BOB", "12-01-2026", 0, 1, 1, 50, 50, 50},
                                         {"CY", "12-01-2026", 0, 1, 1, 30, 30, 30},
                                         {"ANN", "12-01-2026", 0, 1, 1, 35, 35, 35},
                                         {"JOHN SMITH", "12-23-2026", 0, 1, 1, 25, 25, 25}};
    const std::string file = testing::FileBytes(header, players);
    dir.WriteFile("kv.dat", file);
    Stats stats(t.door);
    OpenStatsFile(t.door, stats, testing::DataDir(dir));
    FindPlayer(t.door, stats);
    const GameOutcome outcome = RecordGame(t.door, stats, 55);
    const std::string record = PlayerBytes({"JOHN SMITH", "12-23-2026", 1, 2, 2, 55, 40, 40});
    EXPECT_EQ(dir.ReadFile("kv.dat"), FullResort(file, 5, record));
    EXPECT_EQ(outcome.NewRank, NumberOf(*dir.ReadFile("kv.dat"), "JOHN SMITH") - 1);
}

// Only the passed-over records are rewritten: a player a place up in a
// large file touches two records.
TEST(RankMove, RewritesOnlyTheRecordsPassedOver) {
    std::string records;
    for (int i = 0; i < 1000; ++i)
        records += PlayerBytes({"P" + std::to_string(i), "12-01-2026", 0, 1, 1, 100,
                                1000.0f - static_cast<float>(i), 1000.0f - static_cast<float>(i)});
    const int n = 1001;
    int reads = 0;
    const RecordReader read = [&](int first, int count) {
        ++reads;
        return records.substr((static_cast<std::size_t>(first) - 2) * kSize,
                              static_cast<std::size_t>(count) * kSize);
    };
    // Record 501 (P499, 501) rises to 502.5: above record 500 (P498, 502),
    // below record 499 (P497, 503).
    const std::string changed = PlayerBytes({"P499", "12-23-2026", 1, 2, 2, 100, 502.5f, 502.5f});
    const PassedRun run = FindPassedRun(read, n, 501, 501.0f, changed);
    EXPECT_EQ(run.First, 500);
    EXPECT_EQ(run.Last, 501);
    const std::optional<RankMove> move = MoveOverRun(read, n, 501, run, changed);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->First, 500);
    EXPECT_EQ(move->NewNumber, 500);
    EXPECT_EQ(move->Records, changed + records.substr(498 * kSize, kSize));
    EXPECT_LT(reads, 15);
}

}  // namespace
}  // namespace kv
