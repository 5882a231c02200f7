// Another node's lock on kv.dat: waited out a second at a time, ten times per
// menu pass, then the caller is told and sent back to the board. The fake
// clock makes the seconds instant and counts them.

#include "doors/kv/sharing.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "doors/kv/player_stats.h"
#include "doors/kv/record_game.h"
#include "kit/platform/os/shared_file.h"
#include "kit/session/open_door.h"
#include "kit/session/session_time.h"
#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::FileBytes;
using testing::HeaderBytes;

constexpr const char* kDenied = "Permission Denied to access KV.DAT, Please inform sysop.";

bool Shows(const kit::testing::TestDoor& t, const std::string& text) {
    return testing::ScreenText(t).find(text) != std::string::npos;
}

TEST(SharingDenied, WaitsASecondTenTimesThenSendsTheCallerBack) {
    kit::testing::TestDoor t;
    t.StartLocal(1);
    const std::int64_t start = t.os.clock.NowMs();
    int errors = 0;
    for (int i = 1; i <= kSharingRetries; ++i) {
        ASSERT_FALSE(t.Run([&] { SharingDenied(t.door, errors); }));
        EXPECT_EQ(t.os.clock.NowMs() - start, i * 1000);
    }
    EXPECT_FALSE(Shows(t, kDenied));

    EXPECT_EQ(t.Run([&] { SharingDenied(t.door, errors); }), 0);
    EXPECT_EQ(errors, 11);
    EXPECT_TRUE(Shows(t, kDenied));
    EXPECT_TRUE(Shows(t, "Returning you to Test Board..."));
    EXPECT_EQ(t.os.clock.NowMs() - start, 13'000);  // and three seconds to read it
    EXPECT_EQ(t.s.GoodbyeLine1, ".");
    EXPECT_EQ(t.s.GoodbyeLine2, ".");
}

class LockedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.StartLocal(1);
        dir.WriteFile("kv.dat", bytes);
        start = t.os.clock.NowMs();
    }
    std::string KvDat() const { return dir.Path("kv.dat").string(); }
    // The session ended with the permission message after ten retries, and
    // kv.dat is as it was.
    void ExpectSentBack(const std::function<void()>& body) {
        EXPECT_EQ(t.Run(body), 0);
        EXPECT_TRUE(Shows(t, kDenied));
        EXPECT_EQ(t.os.clock.NowMs() - start, 13'000);
        EXPECT_EQ(dir.ReadFile("kv.dat"), bytes);
    }

    kit::testing::TestDoor t;
    kit::testing::TempDir dir;
    const std::string bytes =
        FileBytes(HeaderBytes(0, 12, "NONE"), {{"ANN", "12-01-2026", 0, 3, 3, 40, 40, 40},
                                               {"JOHN SMITH", "12-22-2026", 4, 9, 9, 59, 30, 30}});
    std::int64_t start = 0;
};

TEST_F(LockedFileTest, ARecordLockOfAnotherOpenFileStopsTheLookUp) {
    auto other = kit::SharedFile::Open(KvDat());
    ASSERT_EQ(other->Lock(46, 46), kit::FileResult::Ok);  // ANN's record
    Stats stats(t.door);
    ExpectSentBack([&] {
        OpenStatsFile(t.door, stats, testing::DataDir(dir));
        FindPlayer(t.door, stats);
    });
}

// A finished game waits for the lock a minute, not ten seconds.
TEST_F(LockedFileTest, TheWholeFileLockedByAnotherProcessForAMinuteStopsACountedGame) {
    Stats stats(t.door);
    OpenStatsFile(t.door, stats, testing::DataDir(dir));
    FindPlayer(t.door, stats);
    const std::optional<std::string> found = dir.ReadFile("kv.dat");

    int locked[2], done[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto file = kit::SharedFile::Open(KvDat());
        const bool ok = file && file->Lock(0, 0) == kit::FileResult::Ok;
        char c = ok ? 'L' : 'F';
        (void)!::write(locked[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(locked[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');

    start = t.os.clock.NowMs();
    EXPECT_EQ(t.Run([&] { RecordGame(t.door, stats, 59); }), 0);
    EXPECT_TRUE(Shows(t, kDenied));
    EXPECT_EQ(t.os.clock.NowMs() - start, 63'000);  // and three seconds to read it
    EXPECT_EQ(dir.ReadFile("kv.dat"), found);

    (void)!::write(done[1], &c, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (const int fd : {locked[0], locked[1], done[0], done[1]})
        ::close(fd);
}

TEST_F(LockedFileTest, ANodesOwnLocksNeverStopIt) {
    Stats stats(t.door);
    OpenStatsFile(t.door, stats, testing::DataDir(dir));
    const RecordLock whole = stats.File.LockWhole();
    FindPlayer(t.door, stats);
    EXPECT_EQ(stats.RecordNumber, 3);
    EXPECT_EQ(stats.File.ErrorCount, 0);
    EXPECT_EQ(t.os.clock.NowMs(), start);
}

// A platform whose waits let another node's lock go after a number of them.
class ReleasingPlatform : public kit::testing::FakePlatform {
public:
    void Wait(std::int64_t deadlineMs, std::span<const kit::LineWatch> lines) override {
        FakePlatform::Wait(deadlineMs, lines);
        if (++waitsSeen == releaseAfter) holder.reset();
    }
    int releaseAfter = 0;
    int waitsSeen = 0;
    std::optional<kit::SharedFile> holder;
};

// John Smith's local call on the door, as the door opens it.
void StartJohnsLocalCall(kit::Door& door) {
    kit::DefineLocalWindows(door);
    kit::SetSessionDefaults(door);
    door.Session.BaudRate = 1;
    door.Session.UserName = "JOHN SMITH";
    door.Session.MinutesAllowed = 500;
    kit::StartSessionClock(door);
}

struct ReleaseCase {
    int EarlierErrors;  // sharing errors already met in this menu pass
    int ReleaseAfter;   // seconds the other node keeps its lock
    bool SentBack;
    friend void PrintTo(const ReleaseCase& c, std::ostream* os) {
        *os << c.EarlierErrors << " errors then " << c.ReleaseAfter << " s locked"
            << (c.SentBack ? " sends back" : " goes on");
    }
};

class LockReleased : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(LockReleased, TheDoorGoesOnWithinTenErrorsPerMenuPass) {
    const ReleaseCase& c = GetParam();
    kit::testing::TempDir dir;
    const std::string bytes = FileBytes(HeaderBytes(0, 12, "NONE"), {{"JOHN SMITH", "12-22-2026"}});
    dir.WriteFile("kv.dat", bytes);

    ReleasingPlatform os;
    kit::Door door(os);
    StartJohnsLocalCall(door);
    os.holder = kit::SharedFile::Open(dir.Path("kv.dat").string());
    ASSERT_EQ(os.holder->Lock(46, 46), kit::FileResult::Ok);
    os.releaseAfter = c.ReleaseAfter;

    Stats stats(door);
    const std::int64_t start = os.clock.NowMs();
    std::optional<int> exit;
    try {
        OpenStatsFile(door, stats, testing::DataDir(dir));
        stats.File.ErrorCount = c.EarlierErrors;
        FindPlayer(door, stats);
    } catch (const kit::DoorExit& e) {
        exit = e.Code;
    }
    EXPECT_EQ(exit.has_value(), c.SentBack);
    if (!c.SentBack) {
        EXPECT_EQ(stats.File.ErrorCount, c.EarlierErrors + c.ReleaseAfter);
        EXPECT_EQ(os.clock.NowMs() - start, c.ReleaseAfter * 1000);
        EXPECT_EQ(stats.RecordNumber, 2);
        EXPECT_EQ(dir.ReadFile("kv.dat"),
                  FileBytes(HeaderBytes(0, 12, "NONE"), {{"JOHN SMITH", "12-23-2026"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Kivo, LockReleased,
                         ::testing::Values(ReleaseCase{0, 3, false}, ReleaseCase{0, 10, false},
                                           ReleaseCase{0, 11, true}, ReleaseCase{8, 2, false},
                                           ReleaseCase{8, 3, true}),
                         kit::testing::PrintedName());

// Another node holds the whole file for half a minute: the finished game
// waits and is recorded, with no sharing error counted.
TEST(FinishedGame, WaitsForTheWholeFileAndIsRecorded) {
    kit::testing::TempDir dir;
    dir.WriteFile("kv.dat", FileBytes(HeaderBytes(0, 12, "NONE"), {{"JOHN SMITH", "12-23-2026"}}));
    ReleasingPlatform os;
    kit::Door door(os);
    StartJohnsLocalCall(door);
    Stats stats(door);
    OpenStatsFile(door, stats, testing::DataDir(dir));
    FindPlayer(door, stats);

    os.holder = kit::SharedFile::Open(dir.Path("kv.dat").string());
    ASSERT_EQ(os.holder->Lock(0, 0), kit::FileResult::Ok);
    os.releaseAfter = 1500;  // the waits grow to 20 ms: about 30 seconds
    const std::int64_t start = os.clock.NowMs();
    RecordGame(door, stats, 59);
    EXPECT_GT(os.clock.NowMs() - start, 20'000);
    EXPECT_LT(os.clock.NowMs() - start, 60'000);
    EXPECT_EQ(stats.File.ErrorCount, 0);
    EXPECT_EQ(
        dir.ReadFile("kv.dat"),
        FileBytes(HeaderBytes(0, 12, "NONE"), {{"JOHN SMITH", "12-23-2026", 1, 1, 1, 59, 59, 59}}));
}

// A failure of kv.dat is told to the caller as to the sysop and logged with
// why; how the call ends depends on what the door was doing.
struct FailureCase {
    const char* What;
    FailureStage Stage;
    int Exit;
    const char* Ending;  // in the log
    bool GameLost;       // the caller hears that the game was not recorded
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.What; }
};

class FileFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FileFailureTest, IsToldAndLoggedAndEndsTheCallAsItsStageSays) {
    const FailureCase& c = GetParam();
    kit::testing::TestDoor t;
    t.StartRemote(1);
    t.s.DropFileKind = "LOCAL";
    t.TakeReceived();
    kit::testing::TempDir dir;
    t.door.LogPath = dir.Path("kv.log").string();
    const std::string text = "Error opening " + dir.Path("kv.dat").string() + ": Is a directory";
    EXPECT_EQ(t.Run([&] { FileFailure(t.door, c.Stage, text); }), c.Exit);
    const std::string told = t.TakeReceived();
    EXPECT_NE(told.find(text), std::string::npos) << told;
    EXPECT_EQ(told.find("Sorry, your game could not be recorded!") != std::string::npos, c.GameLost)
        << told;
    EXPECT_TRUE(Shows(t, text));
    const std::string log = dir.ReadFile("kv.log").value_or("");
    EXPECT_NE(log.find(text), std::string::npos) << log;
    EXPECT_NE(log.find(c.Ending), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Kivo, FileFailureTest,
    ::testing::Values(FailureCase{"StartUp", FailureStage::StartUp, 2, " end refused", false},
                      FailureCase{"Session", FailureStage::Session, 1, " end error", false},
                      FailureCase{"Game", FailureStage::Game, 1, " end error", true}),
    kit::testing::PrintedName());

// kv.dat in a place where it cannot be opened (a directory there) at the
// start: the door does not start, and says why.
TEST(FileFailure, AStatisticsFileThatCannotBeOpenedEndsTheStartWithTwo) {
    kit::testing::TestDoor t;
    t.StartLocal(1);
    kit::testing::TempDir dir;
    Stats stats(t.door);
    t.door.LogPath = dir.Path("kv.log").string();
    ASSERT_EQ(::mkdir(dir.Path("kv.dat").string().c_str(), 0755), 0);
    EXPECT_EQ(t.Run([&] { OpenStatsFile(t.door, stats, testing::DataDir(dir)); }), 2);
    const std::string text =
        "Error opening " + dir.Path("kv.dat").string() + " is a directory, not a regular file";
    EXPECT_TRUE(Shows(t, text));
    const std::string log = dir.ReadFile("kv.log").value_or("");
    EXPECT_NE(log.find("start-up failure: " + text), std::string::npos) << log;
}

}  // namespace
}  // namespace kv
