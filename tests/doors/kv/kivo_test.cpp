// The whole program in a local session: the sysop logs on, picks from the
// menu, plays and leaves. Keys come in steps a second apart, so that a
// screen file shown in between does not swallow them; a session left
// without keys ends by the inactivity limit, leaving its last screen.

#include "doors/kv/kivo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/platform/os/files.h"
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

// Found on the last screen when a session ran out of keys instead of being left from the menu.
constexpr const char* kTimedOut = "Sorry, but your keyboard";  // the line may wrap after it

class KivoTest : public ::testing::Test {
protected:
    // The configuration, and the sysop's answers to the local log-on (which
    // come before any step's keys).
    void Configure(const std::string& dataDir, const std::string& limit,
                   const std::string& graphics = "Y") {
        WriteConfig("DOOR.SYS\r\nTest BBS\r\nSam\r\nSysop\r\n" + dataDir + "\r\n" + limit + "\r\n",
                    graphics);
    }
    // Takes the whole text, so that a test can also write a configuration with a line missing.
    void WriteConfig(const std::string& text, const std::string& graphics = "Y") {
        dir.WriteFile("kv.cfg", text);
        commandTail = dir.Path("kv.cfg").string() + " LOCAL";
        t.SysopTypes("JOHN SMITH\r" + graphics + "\r");
    }
    // The keys of one step, typed `step` seconds after the start.
    void Step(int step, const std::string& keys) {
        // The clock counts milliseconds, so step 2 is due 2000 after the start.
        t.os.console.TypeText(keys, start + step * 1000);
    }
    // The exit status if the program ended itself: 0 for an ordinary end, 2 in the test with the
    // incomplete configuration.
    std::optional<int> Run() {
        return t.Run([&] { RunKivo(t.door, commandTail); });
    }
    std::string Screen() const { return testing::ScreenText(t); }
    std::string KvDat() const { return dir.Path("kv.dat").string(); }

    kit::testing::TestDoor t;
    std::string commandTail;
    kit::testing::TempDir dir;
    // Declared after dir so that it is built later and destroyed earlier: the old working
    // directory is back before the temporary one goes. While it lives, relative names such as
    // kvrank.blt lead into dir.
    testing::InDirectory here{dir.Path().string()};
    // Must stay below t, since members are initialised in the order of declaration and this one
    // reads t's clock.
    const std::int64_t start = t.os.clock.NowMs();
};

// The answer N to the graphics question ends the session before the statistics are opened, so
// neither kv.dat nor the bulletin may appear.
TEST_F(KivoTest, WithoutGraphicsTheCallerIsSentBack) {
    Configure(dir.Path().string(), "10", "N");
    Step(1, "x");
    EXPECT_EQ(Run(), 0);
    EXPECT_THAT(Screen(), HasSubstr("Kivo requires ANSI Graphics Mode to be ON."));
    EXPECT_EQ(t.s.DoorName, "KIVO");
    EXPECT_EQ(t.s.DoorVersion, "1,0");
    EXPECT_FALSE(kit::PathExists(KvDat()));
    EXPECT_FALSE(kit::PathExists("kvrank.blt"));
}

TEST_F(KivoTest, AMissingLimitLineEndsTheProgram) {
    WriteConfig("DOOR.SYS\r\nTest BBS\r\nSam\r\nSysop\r\n" + dir.Path().string() + "\r\n");
    EXPECT_EQ(Run(), 2);
    EXPECT_THAT(Screen(), HasSubstr("has no line 6 (daily limit)!"));
    EXPECT_FALSE(kit::PathExists(KvDat()));
}

struct LeaveCase {
    const char* Key;
    const char* DataDirTail;  // how the configuration writes the directory's end
    // The key is compared as a string_view because two char pointers would compare addresses. An
    // empty tail is fine to dereference: it yields the closing NUL and prints as "bare".
    friend void PrintTo(const LeaveCase& c, std::ostream* os) {
        *os << (std::string_view(c.Key) == "\r" ? "Enter" : c.Key) << " with the directory ending "
            << (*c.DataDirTail == '\\'  ? "backslash"
                : *c.DataDirTail == '/' ? "slash"
                                        : "bare");
    }
};

class Leaving : public KivoTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, WritesTheBulletinHereAndSaysGoodbye) {
    // However the directory is written, kv.dat must land directly inside it, where ReadFile looks.
    Configure(dir.Path().string() + GetParam().DataDirTail, "10");
    Step(1, GetParam().Key);
    EXPECT_EQ(Run(), 0);
    // A new file is a header alone: a sysop who looks in without playing gets no player record.
    EXPECT_EQ(dir.ReadFile("kv.dat"), HeaderBytes(0, 12, "NONE"));
    EXPECT_THAT(dir.ReadFile("kvrank.blt").value_or(""),
                HasSubstr("*** All-Time Kivo Hall of Fame ***"));
    EXPECT_THAT(Screen(), HasSubstr("Updating Bulletin..."));
    EXPECT_THAT(Screen(), HasSubstr("Returning you to Test BBS..."));
    EXPECT_EQ(t.s.GoodbyeLine1, ".");
    EXPECT_EQ(t.s.GoodbyeLine2, ".");
}

INSTANTIATE_TEST_SUITE_P(Kivo, Leaving,
                         ::testing::Values(LeaveCase{"\r", ""}, LeaveCase{"5", ""},
                                           LeaveCase{"\r", "\\"}, LeaveCase{"5", "/"}),
                         kit::testing::PrintedName());

// A game scores one more than its jumps, so 21 jumps give 22 and leave no trace, while 22 jumps
// give 23 and are recorded.
TEST_F(KivoTest, OnlyScoresAbove22Count) {
    Configure(dir.Path().string(), "10");
    Step(1, "1");
    Step(2,
         testing::JumpKeys(testing::FirstJumps(21)) + "Q");  // 22: no report, straight to the menu
    Step(3, "1");
    Step(4, testing::JumpKeys(testing::FirstJumps(22)) + "Qx");  // 23 counts; x ends the report
    Step(5, "\r");
    EXPECT_EQ(Run(), 0);
    // One game stands in the record although two were played: today, total and month are all 1,
    // and best score and both averages start at 23.
    EXPECT_EQ(
        dir.ReadFile("kv.dat"),
        FileBytes(HeaderBytes(0, 12, "NONE"), {{"JOHN SMITH", "12-23-2026", 1, 1, 1, 23, 23, 23}}));
    EXPECT_THAT(dir.ReadFile("kvrank.blt").value_or(""), HasSubstr("@X0CJOHN SMITH"));
}

struct LimitCase {
    int Limit;
    int PlayedToday;
    const char* LastPlayed;
    bool Plays;
    friend void PrintTo(const LimitCase& c, std::ostream* os) {
        *os << "limit " << c.Limit << " played " << c.PlayedToday << " last on " << c.LastPlayed
            << (c.Plays ? " plays" : " is stopped");
    }
};

class DailyLimit : public KivoTest, public ::testing::WithParamInterface<LimitCase> {};

// The test is for equality, not for "at least": with a limit of 3, a count of 3 stops the game but
// a count of 5 lets it go on. A count from another day does not matter, so 3 on 12-22 still plays
// on 12-23.
TEST_P(DailyLimit, StopsAGameWhenTodaysCountEqualsIt) {
    const LimitCase& c = GetParam();
    Configure(dir.Path().string(), std::to_string(c.Limit));
    dir.WriteFile("kv.dat",
                  FileBytes(HeaderBytes(0, 12, "NONE"),
                            {{"JOHN SMITH", c.LastPlayed, c.PlayedToday, 50, 9, 59, 30, 30}}));
    // No key follows, so the session waits on whatever screen the choice led to until the
    // inactivity limit ends it. That screen is what the checks below read.
    Step(1, "1");
    EXPECT_EQ(Run(), 0);
    EXPECT_THAT(Screen(), HasSubstr(kTimedOut));
    const std::string limitLine =
        "Sorry, you've played your " + std::to_string(c.Limit) + " games today.";
    if (c.Plays) {
        // The score chart of an untouched board, which shows that a game was really started.
        EXPECT_EQ(t.Row(5).substr(60), "..00..01..02..");
        EXPECT_THAT(Screen(), Not(HasSubstr(limitLine)));
    } else {
        EXPECT_THAT(Screen(), HasSubstr(limitLine));
        EXPECT_THAT(Screen(), HasSubstr("Please play again tomorrow!"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kivo, DailyLimit,
                         ::testing::Values(LimitCase{0, 0, "12-23-2026", false},
                                           LimitCase{3, 3, "12-23-2026", false},
                                           LimitCase{3, 5, "12-23-2026", true},  // lowered below
                                           LimitCase{3, 3, "12-22-2026", true},  // a new day
                                           LimitCase{3, 2, "12-23-2026", true}),
                         kit::testing::PrintedName());

// A limit of 0 equals the 0 games played, so even the first game is refused. The x leaves that
// screen, and Enter then has to reach the menu for the goodbye to show.
TEST_F(KivoTest, AfterTheLimitScreenTheMenuComesBack) {
    Configure(dir.Path().string(), "0");
    Step(1, "1");
    Step(2, "x");
    Step(3, "\r");
    EXPECT_EQ(Run(), 0);
    EXPECT_THAT(Screen(), HasSubstr("Returning you to Test BBS..."));
}

}  // namespace
}  // namespace kv
