/*
 * DisplayFile is checked here for paging, abort keys, the graphics variant, missing files, the end
 * pause and the bytes that reach the caller. The fixture gives each test a directory of its own;
 * Write puts a file there and answers its name, and Display shows it and tells a normal return
 * from an ended door. Timing matters for the keys: one that is already waiting while lines are
 * shown is taken by the abort check, so an answer meant for a pause is fed with a later time on
 * the fake clock.
 */
#include "kit/terminal/display_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/terminal/input.h"
#include "tests/kit/terminal/terminal_checks.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::Count;
using testing::TestDoor;

// A screen attribute holds the foreground in its low four bits and the background above them, so
// 12 is light red on background 0.
constexpr int kLightRedOnBlack = 12;

class DisplayFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("display_file_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the file and answers its name as a door would build it.
    std::string Write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps CR, LF and 0x1A as given. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement, before it is displayed.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        // The backslash joins a host directory to a DOS style name, so the display has to resolve
        // such a mixed path itself.
        return dir.string() + "\\" + name;
    }
    // A file of "Line 01" to "Line nn", each with CR LF.
    std::string Numbered(int lines, const std::string& tail = "") const {
        std::string bytes;
        for (int i = 1; i <= lines; ++i)
            bytes += "Line " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
        return Write("LINES", bytes + tail);
    }
    // True when the display returned instead of ending the door.
    bool Display(TestDoor& t, std::string name, float variant, float paging, float pauseAtEnd) {
        // DisplayFile gets the member, not a temporary, because it may change the name it is
        // given; the variant test reads it afterwards.
        shownName = name;
        // Run answers an exit code only when the door ended, so an empty result means that the
        // display came back.
        return !t.Run([&] { DisplayFile(t.door, shownName, variant, paging, pauseAtEnd); });
    }

    fs::path dir;
    std::string shownName;
};

// The numbers of the file lines after which a More prompt came.
std::vector<int> PausesAfter(const std::string& received) {
    std::vector<int> pauses;
    for (std::size_t at = received.find("More ["); at != std::string::npos;
         at = received.find("More [", at + 1)) {
        const std::size_t line = received.rfind("Line ", at);
        // The prompt starts a row of its own, right after the line's line end.
        EXPECT_EQ(received.substr(line + 7, at - line - 7), "\r\n" + testing::kYellow);
        pauses.push_back(std::stoi(received.substr(line + 5, 2)));
    }
    return pauses;
}

TEST_F(DisplayFileTest, PagesEveryTwentyFourFileLines) {
    const struct {
        int lines;
        float paging;
        std::vector<std::string> answers;
        std::vector<int> pauses;
        int shown;
    } cases[] = {
        {60, 1, {"y", "\r"}, {24, 48}, 60}, {60, 1, {"c"}, {24}, 60},
        {60, 1, {"n"}, {24}, 24},           {60, 0, {}, {}, 60},
        {24, 1, {"y"}, {24}, 24},           {23, 1, {}, {}, 23},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote();
        // Each answer comes while its pause waits; none is there for the
        // abort check between the lines.
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            t.Caller().Feed(c.answers[i], t.os.clock.NowMs() + 1000 * static_cast<int>(i + 1));
        ASSERT_TRUE(Display(t, Numbered(c.lines), 0, c.paging, 0)) << c.lines << " " << c.paging;
        const std::string received = t.TakeReceived();
        EXPECT_EQ(PausesAfter(received), c.pauses) << c.lines << " lines, paging " << c.paging;
        EXPECT_EQ(Count(received, "Line "), c.shown) << c.lines << " lines, paging " << c.paging;
        EXPECT_EQ(PeekRemoteKey(t.door), "") << "every answer was taken";
        if (!c.pauses.empty()) {
            EXPECT_EQ(t.s.ServiceCommand, "MORE");
        }
    }
}

// With the kit's own paging on, thirty lines would move its count away from 5 if the display let
// them be counted.
TEST_F(DisplayFileTest, LeavesTheKitsPageCountAsItWas) {
    TestDoor t;
    t.StartLocal();
    t.s.PageMode = 1;
    t.s.LinesShown = 5;
    ASSERT_TRUE(Display(t, Numbered(30), 0, 0, 0));
    EXPECT_EQ(t.s.LinesShown, 5);
}

// Blank, Ctrl-K and Ctrl-X abort from either side, unless NoAbortDisplay is set. Another key
// changes nothing, yet it is taken all the same, so it cannot answer a later prompt by accident.
TEST_F(DisplayFileTest, AbortKeysStopAfterTheCurrentLineOthersAreDiscarded) {
    const struct {
        bool fromCaller;
        const char* key;
        float noAbort;
        int shown;
    } cases[] = {
        {true, " ", 0, 1},     {true, "\x0b", 0, 1},  {true, "\x18", 0, 1}, {false, " ", 0, 1},
        {false, "\x0b", 0, 1}, {false, "\x18", 0, 1}, {true, " ", 1, 5},    {false, "\x18", 1, 5},
        {true, "a", 0, 5},     {false, "\r", 0, 5},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote();
        t.s.NoAbortDisplay = c.noAbort;
        // The key is ready before the display begins, so the check after the first line finds it
        // and an abort shows exactly one line.
        if (c.fromCaller) {
            t.CallerTypes(c.key);
        } else {
            t.SysopTypes(c.key);
        }
        ASSERT_TRUE(Display(t, Numbered(5), 0, 0, 0));
        const std::string what = std::string(c.fromCaller ? "caller " : "sysop ") +
                                 std::to_string(c.key[0]) + " no abort " +
                                 std::to_string(c.noAbort);
        // Each line shown sends one line end, so counting them counts the lines.
        EXPECT_EQ(Count(t.TakeReceived(), "\r\n"), c.shown) << what;
        EXPECT_EQ(PeekRemoteKey(t.door), "") << what << ": the key is not kept";
        EXPECT_EQ(ReadLocalKey(t.door), "") << what << ": the key is not kept";
    }
}

TEST_F(DisplayFileTest, AnAbortOnTheTwentyFourthLineStillGetsItsPagePause) {
    TestDoor t;
    t.StartRemote();
    // Line 24 waits for a key; the blank behind it aborts after that line,
    // and the page pause that follows takes the "y".
    const std::string name = Numbered(23, "@WAIT@\r\nLine 25\r\n");
    t.Caller().Feed("q ", t.os.clock.NowMs() + 1000);
    t.Caller().Feed("y", t.os.clock.NowMs() + 2000);
    ASSERT_TRUE(Display(t, name, 0, 1, 0));
    const std::string received = t.TakeReceived();
    EXPECT_EQ(Count(received, "Press ["), 1);
    EXPECT_EQ(Count(received, "More ["), 1);
    EXPECT_EQ(Count(received, "Line 25"), 0);
    // Nothing is left over, so the page pause did take the "y".
    EXPECT_EQ(PeekRemoteKey(t.door), "");
}

// The variant is shown only when the call has graphics, the door asks for it and the file exists;
// otherwise the plain file comes and the name stays as it was. Upper or lower case and a trailing
// dot in the stored name make no difference.
TEST_F(DisplayFileTest, TheGraphicsVariantOnlyInAnAnsiCall) {
    const struct {
        const char* variantFile;  // as the board keeps it; "" for none
        float graphics;
        float variant;
        const char* shown;
        bool nameChanged;
    } cases[] = {
        {"NEWSG.", 1, 1, "graphics news", true}, {"NEWSG", 1, 1, "graphics news", true},
        {"newsg", 1, 1, "graphics news", true},  {"", 1, 1, "plain news", false},
        {"NEWSG", 0, 1, "plain news", false},    {"NEWSG", 1, 0, "plain news", false},
    };
    for (const auto& c : cases) {
        // Emptied for each case, or the variant of an earlier one would be found by a case that
        // should have none.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string news = Write("NEWS", "plain news\r\n");
        if (*c.variantFile) Write(c.variantFile, "graphics news\r\n");
        TestDoor t;
        t.StartLocal(c.graphics);
        ASSERT_TRUE(Display(t, news, c.variant, 0, 0));
        const std::string what = std::string(c.variantFile) + " graphics " +
                                 std::to_string(c.graphics) + " variant " +
                                 std::to_string(c.variant);
        EXPECT_EQ(t.Row(1), c.shown) << what;
        // The caller's string shows which file was chosen: "G." is added only when the variant was
        // used.
        EXPECT_EQ(shownName, c.nameChanged ? news + "G." : news) << what;
    }
}

TEST_F(DisplayFileTest, AMissingFileIsReportedThenTheEndPauseComes) {
    using namespace testing;
    TestDoor t;
    t.StartRemote();
    // With no file there are no lines and no abort check between them, so a key that is already
    // waiting reaches the end pause.
    t.CallerTypes("q");
    ASSERT_TRUE(Display(t, dir.string() + "\\MISSING", 0, 1, 1));
    const std::string notFound = "File not found - Please report to sysop!";
    const std::string received = t.TakeReceived();
    // Everything before the prompt is compared, so the message, the bell, the line end, the colour
    // change and the 25 blanks of indent must come in this order.
    EXPECT_EQ(received.substr(0, received.find("Press [")),
              kLightRed + notFound + "\a\r\n" + kYellow + std::string(25, ' '));
    EXPECT_EQ(t.s.InputLine, "q");
    EXPECT_EQ(t.s.ServiceCommand, "PRES");
    EXPECT_EQ(t.Row(1), notFound);
    // Each cell of the message is checked, not just the first, so a colour change within the text
    // would be noticed.
    for (int column = 1; column <= static_cast<int>(notFound.size()); ++column)
        EXPECT_EQ(t.Attribute(1, column), kLightRedOnBlack) << column;
}

// The whole output is compared, so a prompt or colour sent after the message would fail the test,
// even though paging is on.
TEST_F(DisplayFileTest, AMissingFileWithoutTheEndPause) {
    TestDoor t;
    t.StartRemote();
    ASSERT_TRUE(Display(t, dir.string() + "\\MISSING", 0, 1, 0));
    EXPECT_EQ(t.TakeReceived(),
              testing::kLightRed + "File not found - Please report to sysop!\a\r\n");
}

// The end pause follows a file that was shown just as it follows a missing one, and its key ends
// up in InputLine.
TEST_F(DisplayFileTest, TheEndPauseAfterAFileShown) {
    TestDoor t;
    t.StartRemote();
    // Later than the abort check after the line, which would take it.
    t.Caller().Feed("q", t.os.clock.NowMs() + 1000);
    ASSERT_TRUE(Display(t, Write("SHORT", "only line\r\n"), 0, 1, 1));
    const std::string received = t.TakeReceived();
    EXPECT_EQ(received.substr(0, received.find("Press [")),
              "only line\r\n" + testing::kYellow + std::string(25, ' '));
    EXPECT_EQ(t.s.InputLine, "q");
}

// A bare LF goes out as CR LF and empty lines are kept. Text in front of 0x1A is still sent and
// gets a line end, while what follows the character is dropped.
TEST_F(DisplayFileTest, TheCallerGetsTheFilesBytesLineByLine) {
    const struct {
        std::string file;
        std::string received;
    } cases[] = {
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"one\r\n\r\ntwo\r\n", "one\r\n\r\ntwo\r\n"},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        // A last line without a line end is still shown.
        {"one\r\ntwo", "one\r\ntwo\r\n"},
        // The CP437 end-of-file character ends the display.
        {"one\r\n\x1a"
         "two\r\n",
         "one\r\n"},
        {"one\x1a"
         "two\r\n",
         "one\r\n"},
        // ANSI sequences and CP437 graphics pass untouched.
        {"\x1b[1;32mGreen \xB0\xB1\xDB\r\n\x1b[2J\x1b[5;10H*\r\n",
         "\x1b[1;32mGreen \xB0\xB1\xDB\r\n\x1b[2J\x1b[5;10H*\r\n"},
        // Codes in the file are the kit's own.
        {"@X0CRed\r\n", testing::kLightRed + "Red\r\n"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote();
        // Every case writes the same name; opening the stream for output empties the file first,
        // so nothing of the previous case remains.
        ASSERT_TRUE(Display(t, Write("SCREEN", c.file), 0, 1, 0));
        EXPECT_EQ(t.TakeReceived(), c.received) << c.file;
    }
}

// Bold green is 2 plus 8 for intensity, which makes attribute 10. Column 7 holds the CP437
// character after "Green ", so the colour lasts beyond the first cell.
TEST_F(DisplayFileTest, AnsiInTheFileColoursTheLocalScreenToo) {
    TestDoor t;
    t.StartLocal();
    ASSERT_TRUE(Display(t, Write("SCREEN", "\x1b[1;32mGreen \xB0\r\n"), 0, 1, 0));
    EXPECT_EQ(t.Row(1), "Green \xB0");
    EXPECT_EQ(t.Attribute(1, 1), 10);
    EXPECT_EQ(t.Attribute(1, 7), 10);
}

// The caller gets a form feed as well as the ANSI clear and home. The code's own line end still
// follows and moves the cursor down, which is why row 1 is empty and "Line B" stands on row 2.
TEST_F(DisplayFileTest, ClsInAScreenFileClearsBothScreens) {
    TestDoor t;
    t.StartRemote();
    ASSERT_TRUE(Display(t, Write("SCREEN", "Line A\r\n@CLS@\r\nLine B\r\n"), 0, 1, 0));
    EXPECT_EQ(t.TakeReceived(), "Line A\r\n\f\x1b[2J\x1b[H\r\nLine B\r\n");
    EXPECT_EQ(t.Row(1), "");
    EXPECT_EQ(t.Row(2), "Line B");
}

}  // namespace
}  // namespace kit
