// The doors on a small disk of the test's own (a 256 KB tmpfs, see
// small_disk.h) that is full, that has two pages left, or that is
// read-only: kv.dat keeps whole records and every game that reached its
// journal, the caller is told what could not be done and the log says why,
// and the drop file is given back in place where a temporary file cannot
// be filled. Skipped where the machine lets no user mount a tmpfs of its
// own.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/e2e/door_call.h"
#include "tests/support/door_clock.h"
#include "tests/support/small_disk.h"

namespace kit::testing {
namespace {

constexpr std::size_t kDiskBytes = 256 * 1024;
constexpr std::size_t kRecord = 46;
constexpr const char* kMenu = "Your Choice [Enter = Quit] ( )?";
constexpr const char* kNotRecorded = "Sorry, your game could not be recorded!";

// 88 players below a perfect game: 4,094 bytes, the last page of the file
// too short for one more record. The caller's 684 puts them first, so that
// the journal holds every record.
std::string EightyEightPlayers(const DoorClock& clock) {
    std::string file = kv::testing::HeaderBytes(0, clock.Month(), "NONE");
    for (int i = 0; i < 88; ++i) {
        const float average = 600.0f - static_cast<float>(i);
        char name[24];
        std::snprintf(name, sizeof name, "Player %06d", i);
        file += kv::testing::PlayerBytes({name, clock.Date(-3), 0, 5, 5, 650, average, average});
    }
    return file;
}

std::string WholeGame() {
    return kv::testing::JumpKeys(kv::testing::CentreSolution());
}

class SmallDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.Available()) GTEST_SKIP() << disk.Why();
        std::filesystem::create_directory(Data());
        const std::filesystem::path screens = std::string(DOORKIT_SOURCE_DIR) + "/samples/kv/data";
        for (const char* name : {"kivmenu.scr", "kiv.scr", "kv.hlp"})
            std::filesystem::copy_file(screens / name, Data() / name);
    }
    std::filesystem::path Data() const { return disk.Path() / "data"; }
    std::optional<std::string> Read(const std::string& name) const {
        std::ifstream in(Data() / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Data() / name, std::ios::binary) << bytes;
    }
    // kv on the disk's data directory, its log in the board's folder.
    DoorCall Kv() const {
        return DoorCall(
            "kv", LineKind::Pipes,
            [&](const TempDir& board) {
                board.WriteFile("kv/kv.cfg", "DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n" +
                                                 Data().string() + "\r\n10\r\n");
            },
            [&](Command& command) {
                command.Argv.push_back("LOG=kv.log");
                clock.Put(command);
            });
    }

    SmallDisk disk{kDiskBytes};
    const DoorClock clock;
};

TEST_F(SmallDiskTest, AFullDiskLeavesKvDatWholeAndTellsTheCaller) {
    const std::string before = EightyEightPlayers(clock);
    ASSERT_EQ(before.size(), 4094u);
    Write("kv.dat", before);
    disk.Fill(0);

    DoorCall call = Kv();
    ASSERT_TRUE(call.Follow({{kMenu, "1"}, {"..00..01..02..", WholeGame()}, {kNotRecorded, ""}}))
        << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(1));
    EXPECT_EQ(Read("kv.dat"), before);
    const std::string log = call.Board().ReadFile("kv.log").value_or("");
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
}

// Room for the journal, none for kv.dat to grow: the journal stays, and once
// there is room the next node puts the game in, once.
TEST_F(SmallDiskTest, AJournalThatDidNotGoInIsFinishedOnceThereIsRoom) {
    const std::string before = EightyEightPlayers(clock);
    Write("kv.dat", before);
    disk.Fill(2 * 4096);
    {
        DoorCall call = Kv();
        ASSERT_TRUE(
            call.Follow({{kMenu, "1"}, {"..00..01..02..", WholeGame()}, {kNotRecorded, ""}}))
            << call.Failed();
        EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(1));
        // A call that crossed into a new month closed it first, in the room
        // the game's journal was to have.
        if (!clock.InOneMonth()) GTEST_SKIP() << "the call crossed into a new month";
        EXPECT_EQ(Read("kv.dat"), before);
        EXPECT_TRUE(Read("kv.dat.jnl"));
    }
    disk.Free();

    DoorCall next = Kv();
    ASSERT_TRUE(next.Follow({{kMenu, "\r"}, {"Returning you to", ""}})) << next.Failed();
    EXPECT_EQ(next.Line().WaitExit(), ExitStatus::Exited(0));
    const std::string after = Read("kv.dat").value_or("");
    ASSERT_EQ(after.size(), before.size() + kRecord);
    EXPECT_EQ(after.compare(kRecord, 10, "Frank Boyd"), 0);
    if (clock.InOneMonth()) {
        EXPECT_EQ(after.substr(2 * kRecord), before.substr(kRecord));
    }
    EXPECT_FALSE(Read("kv.dat.jnl"));
}

TEST_F(SmallDiskTest, AReadOnlyDataDirectoryIsToldAndEndsTheStart) {
    Write("kv.dat", EightyEightPlayers(clock));
    ASSERT_TRUE(disk.MakeReadOnly());
    DoorCall call(
        "kv", LineKind::Pipes,
        [&](const TempDir& board) {
            board.WriteFile("kv/kv.cfg", "DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n" +
                                             Data().string() + "\r\n10\r\n");
        },
        [&](Command& command) { clock.Put(command); });
    const std::string told =
        "Error opening " + (Data() / "kv.dat").string() + ": Read-only file system";
    ASSERT_TRUE(call.Follow({{told, ""}})) << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(2));
    // The log's own place is read-only too: it is in the working directory.
    const std::string log = call.Board().ReadFile("kv.log").value_or("");
    EXPECT_NE(log.find("start-up failure: " + told), std::string::npos) << log;
}

// The temporary file beside the drop file can be made on a full disk but
// not filled; the drop file itself takes the new bytes in the room its last
// page has.
TEST_F(SmallDiskTest, TheDropFileGoesBackInPlaceOnAFullDisk) {
    const std::filesystem::path dropFile = disk.Path() / "DOOR.SYS";
    std::ofstream(dropFile, std::ios::binary) << SampleDoorSys();
    disk.Fill(0);
    DoorCall call("yl", LineKind::Pipes, [&](const TempDir& board) {
        std::filesystem::remove(board.Path("DOOR.SYS"));
        std::filesystem::create_symlink(dropFile, board.Path("DOOR.SYS"));
    });
    ASSERT_TRUE(call.Follow({{"(Enter = Exit)", "\r"}, {"Returning you to", ""}})) << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(DoorSysGivenBack(call.Board()));
}

}  // namespace
}  // namespace kit::testing
