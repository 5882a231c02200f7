/*
 * Runs the whole door from log-on to goodbye and judges it by its exit code, its screen and the
 * files in the data directory. The keys of a visit are queued beforehand as one string, so a test
 * has to spell out the choices, answers and pauses in the order the door comes to them. Exit code
 * 0 also comes when the door gives up waiting for a key, so tests that mean to leave by the menu
 * check the goodbye line as well. Tables that run the door start a new one for each case.
 */
#include "doors/yl/yarnloom.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "doors/yl/loom_setup.h"
#include "tests/doors/yl/loom_board.h"

namespace yl::testing {
namespace {

using kit::testing::TestDoor;

constexpr const char* kBusyLine = "Yarnloom - Now Busy - Gatewright 4.0 - By Quellan\r\n";

// Keys that add one contribution and come back to the menu to leave.
std::string Contribute(const std::string& typed) {
    // The space is for the pause after the editor, and the last Enter is the empty selection that
    // leaves the menu.
    return "2\r" + typed + " \r";
}

// Typed lines end with CR alone. NumberedLines holds the same texts without line ends, for Lines
// to close with CR LF as the door stores them.
std::string Numbered(int count) {
    std::string keys;
    for (int i = 1; i <= count; ++i)
        keys += "Line " + std::to_string(i) + "\r";
    return keys;
}

std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("Line " + std::to_string(i));
    return lines;
}

class YarnloomTest : public ::testing::Test {
protected:
    // Runs the door and expects it to end at the menu with Enter.
    void RunToTheEnd(const std::string& keys) {
        // A failed ASSERT leaves this helper but not the test that called it, whose own checks
        // still run.
        ASSERT_EQ(board.Run(t, keys), 0);
        ASSERT_EQ(t.s.GoodbyeLine1, kLeaving) << "the door did not leave from its menu";
    }

    LoomBoard board;
    TestDoor t;
};

TEST_F(YarnloomTest, EnterAtTheMenuReturnsToTheBoard) {
    RunToTheEnd("\r");
    EXPECT_EQ(t.s.GoodbyeColour1, 14);
    EXPECT_NE(RowWith(t, kLeaving), 0);
    EXPECT_EQ(t.s.DoorName, "Yarnloom");
    EXPECT_EQ(t.s.DoorVersion, "1.2b");
    // A busy file left here would turn away the next run on the same data.
    EXPECT_FALSE(board.Exists("data/ylbusy.net"));
}

// Choice 5 with "y" deletes both files only for a caller at the sysop level;
// for anyone else the 5 is refused and Enter leaves at once.
TEST(Yarnloom, SysopChoicesFollowTheSysopLevel) {
    // The caller's level must be at least the sysop level. An empty line and "abc" both count as
    // 0, so level 0 passes and -1 does not. "&H64" counts as 0 too: level 50 would be refused if
    // it were read as hexadecimal 100.
    const struct {
        const char* callerLevel;
        const char* sysopLevel;
        bool sysop;
    } cases[] = {
        {"100", "100", true}, {"99", "100", false}, {"250", "100", true}, {"0", "", true},
        {"0", "abc", true},   {"-1", "", false},    {"50", "&H64", true}, {"10", " 10", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("caller ") + c.callerLevel + ", sysop line '" + c.sysopLevel +
                     "'");
        LoomBoard board;
        board.WriteConfig(c.sysopLevel);
        board.WriteCaller(c.callerLevel);
        board.Write("data/yarns.txt", "Once.\r\n\r\n");
        board.Write("data/yarns.log", "Someone\r\nOnce.\r\n\r\n");
        TestDoor t;
        ASSERT_EQ(board.Run(t, "5\ry\r\r"), 0);
        ASSERT_EQ(t.s.GoodbyeLine1, kLeaving);

        const int viewLog = RowWith(t, "[4]  View Log");
        EXPECT_EQ(viewLog != 0, c.sysop);
        if (c.sysop) {
            EXPECT_EQ(t.Row(viewLog), "         [4]  View Log");
            EXPECT_EQ(t.Row(viewLog + 1), "         [5]  Erase Story");
        }
        EXPECT_EQ(RowWith(t, "[5]  Erase Story") != 0, c.sysop);
        EXPECT_EQ(board.Exists("data/yarns.log"), !c.sysop);
        EXPECT_EQ(board.Exists("data/yarns.txt"), !c.sysop);
    }
}

TEST(LevelValue, ReadsADecimalNumberAtTheStart) {
    // Reading skips leading blanks and stops at the first character that does not fit a decimal
    // number, so "30 sysop" gives 30 and "&H10" gives 0. The values are small whole numbers, which
    // a float holds exactly, so comparing with EXPECT_EQ is sound.
    const struct {
        const char* text;
        float value;
    } cases[] = {{"100", 100}, {" 25", 25}, {"30 sysop", 30}, {"", 0},
                 {"sysop", 0}, {"&H10", 0}, {"-5", -5}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelValue(c.text), c.value) << c.text;
}

TEST_F(YarnloomTest, MenuShowsTheBannerAndTheChoices) {
    board.WriteCaller("10");
    RunToTheEnd("\r");
    const int banner = RowWith(t, "Yarnloom 1.2b");
    ASSERT_NE(banner, 0);
    EXPECT_EQ(t.Row(banner), "Yarnloom 1.2b");
    EXPECT_EQ(t.Attribute(banner, 1) & 0x0f, 9);
    EXPECT_EQ(t.Row(banner + 4), "         [1]  Read Story");
    EXPECT_EQ(t.Row(banner + 5), "         [2]  Add to Story");
    EXPECT_EQ(t.Row(banner + 6), "         [3]  Exit to BBS");
    // Nine blanks come first, so column 10 is the opening bracket of the choice.
    EXPECT_EQ(t.Attribute(banner + 4, 10) & 0x0f, 13);
    // Searching backwards from position 0 can match just the start of the row, so whatever follows
    // the prompt does not matter.
    EXPECT_EQ(t.Row(banner + 8).rfind("         Selection (Enter = Exit) ", 0), 0u);
}

// The bytes one contribution adds to the story; the log gets the caller's
// name and then the same bytes.
TEST(Yarnloom, ContributionsReachTheStoryAndTheLog) {
    const std::string twelve = Numbered(12);
    const std::string carried = std::string(60, 'b') + " " + std::string(10, 'c');
    // A line holding /S is stored as an empty line, without any text before the command, and one
    // more empty line closes the contribution. So "First line", then "Second line/s", gives "First
    // line" and two empty lines. Twelve full lines hold no command and get just the closing one.
    // Two empty lines in a row also save, while a single one stays inside the text. Backspaces at
    // the start of a line do not reach back into the line before.
    const struct {
        const char* name;
        std::string typed;
        std::optional<std::string> added;  // nothing: no file is written
    } cases[] = {
        {"/S at once", "/S\r", "\r\n\r\n"},
        {"a line, then /S", "Once upon a time\r/S\r", Lines({"Once upon a time", "", ""})},
        {"/s ends a line of text", "First line\rSecond line/s\r", Lines({"First line", "", ""})},
        {"/x inside a word", "One\rTwo wo/xrds\r", std::nullopt},
        {"/X on line 12", Numbered(11) + "/X\r", std::nullopt},
        {"twelve lines, N", twelve + "N\r", std::nullopt},
        {"twelve lines, n", twelve + "n\r", std::nullopt},
        {"twelve lines, Y", twelve + "Y\r", Lines(NumberedLines(12)) + "\r\n"},
        {"twelve lines, y", twelve + "y\r", Lines(NumberedLines(12)) + "\r\n"},
        {"twelve lines, Enter", twelve + "\r", Lines(NumberedLines(12)) + "\r\n"},
        {"empty lines 3 and 4", "a\rb\r\r\rc\rd\r/S\r", Lines({"a", "b", "", ""})},
        {"one empty line inside", "a\r\rb\r/S\r", Lines({"a", "", "b", "", ""})},
        {"backspace and control keys", "Hellp\bo\x01\t\x1b\r\b\b/S\r", Lines({"Hello", "", ""})},
        {"155, ^Z and LF", "ab\x9b\x1a\ncd\xcd\r/S\r", Lines({"abcd\xcd", "", ""})},
        {"wrap on line 12", Numbered(11) + carried + "\r",
         Lines(NumberedLines(11)) + Lines({std::string(60, 'b') + " ", ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoomBoard board;
        TestDoor t;
        ASSERT_EQ(board.Run(t, Contribute(c.typed)), 0);
        ASSERT_EQ(t.s.GoodbyeLine1, kLeaving);
        // Read gives nothing for a file that does not exist, so this one comparison also covers
        // the cases that must not write a story.
        EXPECT_EQ(board.Read("data/yarns.txt"), c.added);
        if (c.added) {
            EXPECT_EQ(board.Read("data/yarns.log"), std::string(kCallerName) + "\r\n" + *c.added);
        } else {
            EXPECT_FALSE(board.Exists("data/yarns.log"));
        }
    }
}

// No caller information file: the caller the drop file (here the local
// log-on) named is credited, at the drop file's security level.
TEST(Yarnloom, EmptyLineSixCreditsTheDropFilesCaller) {
    LoomBoard board;
    board.WriteConfig({board.Data.string(), "", "1"});
    std::filesystem::remove(board.CallerPath);
    TestDoor t;
    ASSERT_EQ(board.Run(t, Contribute("Spun anew.\r/S\r") + "5\r"), 0);
    EXPECT_EQ(board.Read("data/yarns.log"), "ROSA MARLOWE\r\nSpun anew.\r\n\r\n\r\n");
    EXPECT_TRUE(board.Exists("data/yarns.txt")) << "a level 0 caller erased the story";
}

TEST_F(YarnloomTest, AContributionGoesAfterTheStoryThere) {
    board.Write("data/yarns.txt", "Old.\r\n\r\n");
    board.Write("data/yarns.log", "Ada\r\nOld.\r\n\r\n");
    RunToTheEnd(Contribute("New.\r/S\r") + Contribute("/x\r"));
    EXPECT_EQ(board.Read("data/yarns.txt"), "Old.\r\n\r\nNew.\r\n\r\n\r\n");
    EXPECT_EQ(board.Read("data/yarns.log"), "Ada\r\nOld.\r\n\r\nRosa Marlowe\r\nNew.\r\n\r\n\r\n");
}

// The log must not say a caller added lines the story does not have.
TEST_F(YarnloomTest, AFailedSaveLeavesTheDoorRunning) {
    // A directory under the story's name cannot be opened for writing, so the save fails whatever
    // rights the test runs with.
    std::filesystem::create_directory(board.Data / "yarns.txt");
    RunToTheEnd(Contribute("Lost words\r/S\r"));
    EXPECT_FALSE(board.Exists("data/yarns.log"));
}

TEST_F(YarnloomTest, ReadingWithoutAStoryInvitesOne) {
    // The pause after the message waits for a key that never comes, so the
    // screen still shows the message when the door gives up.
    ASSERT_EQ(board.Run(t, "1\r"), 0);
    const int row = RowWith(t, "No Story Found!... Why not start one?");
    ASSERT_NE(row, 0);
    EXPECT_EQ(t.Attribute(row, 1) & 0x0f, 15);
    EXPECT_NE(RowWith(t, "Press [ANY KEY] to continue:"), 0);
}

TEST_F(YarnloomTest, ReadingPagesTheStory) {
    board.Write("data/yarns.txt", Lines(NumberedLines(30)));
    // No key is left after the c, so the door gives up with the end of the story still on the
    // screen.
    ASSERT_EQ(board.Run(t, "1\rc"), 0);
    const int last = RowWith(t, "Line 30");
    ASSERT_NE(last, 0);
    EXPECT_EQ(t.Attribute(last, 1) & 0x0f, 11);
    EXPECT_EQ(t.Row(last - 8), "Line 22");
    EXPECT_EQ(t.Row(last - 7), "Line 23") << "the page question was not rubbed out";
}

TEST(Yarnloom, EraseAsksAndLeavesTheMenuWithoutAPause) {
    // The log decides whether there is anything to erase: a log alone brings the question, a story
    // alone does not and is kept. In "5\ry\r\r" the Enters end the choice, end the answer and
    // leave the menu. Without a log no question comes, and the space answers the pause instead.
    const struct {
        const char* name;
        bool story, log;
        const char* keys;
        bool storyAfter, logAfter;
    } cases[] = {
        {"Enter keeps both", true, true, "5\r\r\r", true, true},
        {"n keeps both", true, true, "5\rn\r\r", true, true},
        {"y deletes both", true, true, "5\ry\r\r", false, false},
        {"Y deletes both", true, true, "5\rY\r\r", false, false},
        {"a log alone goes", false, true, "5\ry\r\r", false, false},
        {"no log: nothing to erase, then the pause", true, false, "5\r \r", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoomBoard board;
        board.WriteCaller("100");
        if (c.story) board.Write("data/yarns.txt", "Once.\r\n\r\n");
        if (c.log) board.Write("data/yarns.log", "Ada\r\nOnce.\r\n\r\n");
        TestDoor t;
        ASSERT_EQ(board.Run(t, c.keys), 0);
        ASSERT_EQ(t.s.GoodbyeLine1, kLeaving);
        EXPECT_EQ(board.Exists("data/yarns.txt"), c.storyAfter);
        EXPECT_EQ(board.Exists("data/yarns.log"), c.logAfter);
    }
}

TEST_F(YarnloomTest, EraseQuestionStandsBelowTheMenu) {
    board.WriteCaller("100");
    board.Write("data/yarns.log", "Ada\r\n\r\n\r\n");
    ASSERT_EQ(board.Run(t, "5\r"), 0);  // no answer comes
    const int row = RowWith(t, "Delete Current Story?  (Enter=no) ");
    ASSERT_NE(row, 0);
    EXPECT_EQ(t.Attribute(row, 1) & 0x0f, 14);
    // Column 24 is the bracket that opens "(Enter=no)", where the colour changes.
    EXPECT_EQ(t.Attribute(row, 24) & 0x0f, 2);
}

TEST_F(YarnloomTest, ViewLogWithoutALog) {
    board.WriteCaller("100");
    ASSERT_EQ(board.Run(t, "4\r"), 0);  // the pause waits
    const int row = RowWith(t, "No Story Found!... Why not start one?");
    ASSERT_NE(row, 0);
    // The words are the same as for reading without a story, but in colour 4 instead of 15, which
    // tells the two messages apart.
    EXPECT_EQ(t.Attribute(row, 1) & 0x0f, 4);
}

TEST_F(YarnloomTest, ASecondNodeOnTheSameDataIsTurnedAway) {
    TestDoor first;
    first.SysopTypes("WALT FENNER\rY\r");
    // StartYarnloom returns with the busy file written and no menu shown, so `first` stands for a
    // node that is still in the door while the second one runs.
    ASSERT_EQ(first.Run([&] { StartYarnloom(first.door, board.ConfigPath.string() + " LOCAL"); }),
              std::nullopt);
    ASSERT_EQ(board.Read("data/ylbusy.net"), kBusyLine);

    ASSERT_EQ(board.Run(t, "\r"), 2);
    EXPECT_NE(RowWith(t, "Sorry, but Yarnloom is in use by the other node."), 0);
    EXPECT_NE(t.s.GoodbyeLine1, kLeaving);
    // The door that was turned away must leave the other node's busy file as it is, or the data
    // would look free while that node still uses it.
    EXPECT_EQ(board.Read("data/ylbusy.net"), kBusyLine);
}

TEST_F(YarnloomTest, MissingSetUpEndsTheDoorNamingTheFile) {
    const std::string config = board.ConfigPath.string();
    const std::string caller = board.CallerPath.string();
    const std::string data = board.Data.string();
    const std::vector<std::string> goodCaller = {"NODE 1", kCallerName, "Kettering, OH", "10"};
    const struct {
        const char* name;
        std::vector<std::string> configLines;
        std::vector<std::string> callerLines;  // none: no caller information file
        std::string message;
    } cases[] = {
        {"no line 5", {}, goodCaller, "Configuration file ( " + config + " ) has no line 5!"},
        {"no line 6", {data}, goodCaller, "Configuration file ( " + config + " ) has no line 6!"},
        {"no line 7",
         {data, caller},
         goodCaller,
         "Configuration file ( " + config + " ) has no line 7!"},
        {"no caller file",
         {data, caller, "100"},
         {},
         "Caller information file ( " + caller + " ) could not be read!"},
        {"three caller lines",
         {data, caller, "100"},
         {"1", "Rosa", "x"},
         "Caller information file ( " + caller + " ) needs four lines!"},
    };
    // The cases share one board, so each pass writes its own configuration and removes the caller
    // file the pass before may have left. Removing a file that is not there is no error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.WriteConfig(c.configLines);
        std::filesystem::remove(board.CallerPath);
        if (!c.callerLines.empty()) board.WriteCaller(c.callerLines);
        TestDoor t;
        ASSERT_EQ(board.Run(t, "\r"), 2);
        // The messages hold full paths and can run past column 80, so a search row by row could
        // miss them.
        EXPECT_TRUE(ScreenHolds(t, c.message));
        EXPECT_TRUE(std::filesystem::is_empty(board.Data)) << "a busy file was left behind";
    }
}

}  // namespace
}  // namespace yl::testing
