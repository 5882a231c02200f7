// A game's end on a disk that fills, at every byte of room it could find
// left, as a full disk (ENOSPC) and as a full quota (EDQUOT): kv.dat gets
// the game whole or not at all and never ends in part of a record; a game
// that did not go in is told to the caller and logged with why; a journal
// that holds what did not go in stays, and the next node to open the file
// once there is room puts it in.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "doors/kv/player_stats.h"
#include "doors/kv/record_game.h"
#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::HeaderBytes;
using testing::PlayerBytes;

constexpr int kPlayers = 10;

// Ten players, best first; JOHN SMITH's 684 puts him first, moving all of
// them down a place and the file a record longer.
std::string TenPlayers() {
    std::string file = HeaderBytes(0, 12, "NONE");
    for (int i = 0; i < kPlayers; ++i) {
        const float average = 500.0f - static_cast<float>(i);
        file += PlayerBytes(
            {"PLAYER " + std::to_string(i), "12-01-2026", 0, 3, 3, 600, average, average});
    }
    return file;
}

struct Node {
    kit::testing::TestDoor t;
    Stats stats{t.door};

    // A node's call on the data directory, logging into `log`.
    Node(const kit::testing::TempDir& data, const std::filesystem::path& log) {
        t.StartRemote(1);
        t.s.DropFileKind = "LOCAL";
        t.door.LogPath = log.string();
        OpenStatsFile(t.door, stats, testing::DataDir(data));
        FindPlayer(t.door, stats);
    }
};

// kv.dat once the game is in.
std::string Recorded() {
    kit::testing::TempDir data, logs;
    data.WriteFile("kv.dat", TenPlayers());
    Node node(data, logs.Path("kv.log"));
    EXPECT_FALSE(node.t.Run([&] { RecordGame(node.t.door, node.stats, 684); }));
    return data.ReadFile("kv.dat").value_or("");
}

TEST(FullDisk, AGameIsRecordedWholeOrToldAndNeverTearsTheFile) {
    const std::string before = TenPlayers();
    const std::string after = Recorded();
    ASSERT_EQ(after.size(), before.size() + kRecordSize);
    // The journal, its temporary file and the record the file grows by.
    const std::size_t most = 2 * after.size();
    for (const int error : {ENOSPC, EDQUOT}) {
        const std::string why = std::strerror(error);
        int lost = 0, kept = 0, recorded = 0;
        for (std::size_t room = 0; room <= most; ++room) {
            SCOPED_TRACE(why + ", room for " + std::to_string(room) + " bytes");
            kit::testing::TempDir data, logs;
            data.WriteFile("kv.dat", before);
            std::optional<int> ended;
            std::string told;
            {
                Node node(data, logs.Path("kv.log"));
                kit::testing::FakeDisk disk(data.Path().string(), room, error);
                ended = node.t.Run([&] { RecordGame(node.t.door, node.stats, 684); });
                told = node.t.TakeReceived();
            }
            const std::string file = data.ReadFile("kv.dat").value_or("");
            ASSERT_EQ(file.size() % kRecordSize, 0u);
            const bool journalled = std::filesystem::exists(data.Path("kv.dat.jnl"));
            if (!ended) {
                ++recorded;
                EXPECT_EQ(file, after);
                EXPECT_FALSE(journalled);
                continue;
            }
            EXPECT_EQ(ended, 1);
            EXPECT_EQ(file, before);
            EXPECT_NE(told.find("Sorry, your game could not be recorded!"), std::string::npos)
                << told;
            const std::string log = logs.ReadFile("kv.log").value_or("");
            EXPECT_NE(log.find(why), std::string::npos) << log;
            journalled ? ++kept : ++lost;

            // Room again: the next node's first look at the file puts in
            // what its journal holds, once.
            { Node next(data, logs.Path("kv.log")); }
            EXPECT_EQ(data.ReadFile("kv.dat"), journalled ? after : before);
            EXPECT_FALSE(std::filesystem::exists(data.Path("kv.dat.jnl")));
        }
        // Each way the disk can fill a game's end was met.
        EXPECT_GT(lost, 0) << why;
        EXPECT_GT(kept, 0) << why;
        EXPECT_GT(recorded, 0) << why;
    }
}

}  // namespace
}  // namespace kv
