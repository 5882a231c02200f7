/*
 * Checks updates to a file that several nodes share: UpdateWhole waits for the lock, reads the
 * text, lets an edit function change it and replaces the file. A second SharedFile plays the other
 * node, and the fake platform's clock, console and caller supply whatever happens during the wait.
 * Outcomes are read from the FileWait result, the file's contents and the door's log. The helpers
 * that keep only a text's last lines are checked at the end.
 */
#include "kit/terminal/modern/shared_files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "kit/platform/os/files.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using namespace std::chrono_literals;
using testing::FakeConsole;
using testing::TempDir;
using testing::TestDoor;

constexpr char kEscape[] = "\x1b";
constexpr int kF4 = 62;

void AddLine(std::string& text) {
    text += "mine\r\n";
}

// A wall file in a scratch directory, a node's call, and another node
// that may hold the file's lock.
struct SharedWall {
    // The log goes into the scratch directory too, so a test can read back what the door wrote
    // about a failed update.
    SharedWall() {
        t.StartRemote();
        t.door.LogPath = dir.Path("door.log").string();
        dir.WriteFile("wall.txt", "old\r\n");
    }

    // The lock lasts as long as `other` holds its SharedFile: a test lets go with other.reset(),
    // and otherwise it is held until the fixture is destroyed.
    void OtherNodeLocks() {
        other = SharedFile::Open(Wall());
        ASSERT_EQ(other->Lock(0, 0), FileResult::Ok);
    }
    std::string Wall() const { return dir.Path("wall.txt").string(); }
    // A log that was never written reads as empty, so comparing with "" covers both no log and an
    // empty one.
    std::string Log() const { return dir.ReadFile("door.log").value_or(""); }

    // Members are destroyed in reverse order, so the other node's lock and the door go before the
    // directory they use.
    TempDir dir;
    TestDoor t;
    std::optional<SharedFile> other;
};

TEST(SharedWall, AnUpdateReadsEditsAndReplacesTheFileWhole) {
    SharedWall w;
    EXPECT_EQ(UpdateWhole(w.t.door, w.Wall(), AddLine), FileWait::Done);
    EXPECT_EQ(w.dir.ReadFile("wall.txt"), "old\r\nmine\r\n");

    // A missing file is no error: the edit starts from an empty text and the file is created with
    // its result.
    EXPECT_EQ(UpdateWhole(w.t.door, w.dir.Path("new.txt").string(), AddLine), FileWait::Done);
    EXPECT_EQ(w.dir.ReadFile("new.txt"), "mine\r\n");
    EXPECT_EQ(w.Log(), "");
}

TEST(SharedWall, AnEditThatChangesNothingWritesNothing) {
    SharedWall w;
    // The word struct is needed here, since stat also names the function called below.
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(w.Wall().c_str(), &before), 0);
    EXPECT_EQ(UpdateWhole(w.t.door, w.Wall(), [](std::string&) {}), FileWait::Done);
    ASSERT_EQ(::stat(w.Wall().c_str(), &after), 0);
    // Another file put in place under the same name would have its own inode number, so an equal
    // one shows the original was left alone.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// The other node replaces the file under its lock and lets go while this
// one waits: this node's update is made on the file the other left.
TEST(SharedWall, BothNodesUpdatesLand) {
    // The update must read after it has the lock, and from the file that then bears the name. Text
    // read before the wait would be "old" alone, and writing it back with "mine" would lose
    // "theirs".
    SharedWall w;
    w.OtherNodeLocks();
    w.t.os.onWait = [&] {
        // The hook can run on more than one wait; once the lock is released there is nothing left
        // to do. The replacement comes before the release, so this node cannot get in between.
        if (!w.other) return;
        ASSERT_TRUE(ReplaceWhole(w.Wall(), "old\r\ntheirs\r\n"));
        w.other.reset();
    };
    EXPECT_EQ(UpdateWhole(w.t.door, w.Wall(), AddLine), FileWait::Done);
    EXPECT_EQ(w.dir.ReadFile("wall.txt"), "old\r\ntheirs\r\nmine\r\n");
}

TEST(SharedWall, TheWaitSaysWhyItGaveUpAndTheFileStaysAsItWas) {
    // Each `meanwhile` runs before the update and arranges what will break off the wait. The timed
    // ones fall 5 seconds in, well inside the 30 second limit, so they must be noticed during the
    // wait and reported as their own outcome, not as TimedOut.
    const struct {
        const char* why;
        std::function<void(TestDoor&)> meanwhile;
        FileWait outcome;
    } cases[] = {
        {"the time-out", [](TestDoor&) {}, FileWait::TimedOut},
        {"a dropped carrier",
         [](TestDoor& t) { t.Caller().DropCarrier(t.os.clock.NowMs() + 5'000); },
         FileWait::CallerGone},
        {"a hang-up", [](TestDoor& t) { t.os.hangupAt = t.os.clock.NowMs() + 5'000; },
         FileWait::CallerGone},
        {"the sysop's Escape",
         [](TestDoor& t) { t.os.console.Type(kEscape, t.os.clock.NowMs() + 5'000); },
         FileWait::SysopStopped},
        {"the caller's time",
         [](TestDoor& t) { t.s.SessionDeadline = 12 * 60; },  // the clock stands at 12:00
         FileWait::TimeUp},
    };
    for (const auto& c : cases) {
        SharedWall wall;
        wall.OtherNodeLocks();
        c.meanwhile(wall.t);
        const std::int64_t start = wall.t.os.clock.NowMs();
        EXPECT_EQ(UpdateWhole(wall.t.door, wall.Wall(), AddLine, 30s), c.outcome) << c.why;
        EXPECT_LE(wall.t.os.clock.NowMs() - start, 30'000) << c.why;
        EXPECT_EQ(wall.dir.ReadFile("wall.txt"), "old\r\n") << c.why;
        // Only the start of the log line is compared, up to the colon; the reason that follows
        // differs by case.
        EXPECT_NE(wall.Log().find("cannot update " + wall.Wall() + ": "), std::string::npos)
            << c.why;
    }
}

TEST(SharedWall, TheWaitBlocksBetweenTriesAndTheSysopsKeysAct) {
    SharedWall w;
    w.OtherNodeLocks();
    w.t.os.console.Type(FakeConsole::Extended(kF4), w.t.os.clock.NowMs() + 1'000);
    // The bell setting is compared with its value before the wait, so the test holds whether the
    // bell starts on or off. The key falls due one second in, and the wait still runs to its
    // time-out.
    const float bell = w.t.s.PageBell;
    std::optional<SharedFile> mine = SharedFile::Open(w.Wall());
    EXPECT_EQ(WaitForLock(w.t.door, *mine, 0, 0, 10s), FileWait::TimedOut);
    EXPECT_NE(w.t.s.PageBell, bell);
    // 10,000 ms at one try per 100 ms is 100 waits, with two to spare; a loop that spun without
    // blocking would go far over 102.
    EXPECT_LE(w.t.os.waits, 10'000 / 100 + 2);  // a try every tenth of a second, no more
}

// A last line without a line end counts as a line, so the last two here are "3" and "4". Asking
// for more than there are gives them all, and a missing file gives an empty list.
TEST(LastLines, TheLastOfAFileOrAText) {
    TempDir dir;
    dir.WriteFile("wall.txt", "1\r\n2\r\n3\r\n4");
    EXPECT_EQ(LastLines(dir.Path("wall.txt").string(), 2), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(LastLines(dir.Path("wall.txt").string(), 9).size(), 4u);
    EXPECT_TRUE(LastLines(dir.Path("missing.txt").string(), 2).empty());

    const struct {
        const char* text;
        std::size_t count;
        const char* kept;
    } cases[] = {
        {"1\r\n2\r\n3\r\n", 2, "2\r\n3\r\n"},
        {"1\r\n2\r\n3", 2, "2\r\n3"},
        {"1\r\n2\r\n", 5, "1\r\n2\r\n"},
        {"1\r\n2\r\n", 0, ""},
        {"", 3, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // The text is cut in place. A closing line end does not begin another, empty line: keeping
        // two of "1\r\n2\r\n3\r\n" leaves "2\r\n3\r\n", not just the 3.
        KeepLastLines(text, c.count);
        EXPECT_EQ(text, c.kept) << c.text << " " << c.count;
    }
}

}  // namespace
}  // namespace kit
