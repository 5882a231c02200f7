/*
 * Checks DoorService, which runs the command named in ServiceCommand. A test fills
 * ServiceArgument, and for CODE also the key in TimeCheckGate, then calls Serve and reads the
 * answer from ServiceResult. The commands fall into two groups: the pauses MORE and PRES, which
 * draw a prompt, wait for a key and rub both out again, and the commands that work out a result
 * without waiting. Apart from the tests of what the caller receives, the calls are local and the
 * keys come from the sysop's keyboard.
 */
#include "kit/terminal/service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/session/local_output.h"
#include "kit/terminal/input.h"
#include "tests/kit/terminal/terminal_checks.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::TestDoor;

constexpr int kYellowOnBlack = 14, kLightRedOnBlack = 12;
// 31 characters with the final blank; the test of the rub-outs counts on that length.
const std::string kMoreText = "More [Y]es, [N]o, [C]ontinous? ";
const std::string kPressText = std::string(25, ' ') + "Press [ANY KEY] to continue:";

// Runs the service command; false when the door ended inside it.
bool Serve(TestDoor& t, const std::string& command) {
    // The argument and the other session fields must be set before, since the service takes its
    // input from the session.
    t.s.ServiceCommand = command;
    return !t.Run([&] { DoorService(t.door); }).has_value();
}

TEST(MorePause, AnswersYNOrC) {
    // Small letters count like capitals, and a key that is neither N nor C is taken as Y, Enter
    // included.
    const struct {
        const char* key;
        const char* answer;
    } cases[] = {
        {"n", "N"}, {"N", "N"}, {"y", "Y"}, {"c", "C"}, {"C", "C"}, {"x", "Y"}, {"\r", "Y"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        t.s.LinesShown = 17;
        t.SysopTypes(c.key);
        ASSERT_TRUE(Serve(t, "MORE")) << c.key;
        EXPECT_EQ(t.s.ServiceResult, c.answer) << c.key;
        EXPECT_EQ(t.s.InputLine, c.answer) << c.key;
        // Even after C the service leaves NonStop at 0; the answer is found in ServiceResult and
        // InputLine.
        EXPECT_EQ(t.s.NonStop, 0) << c.key;
        // The page count starts again after a pause, so the next page is a full one.
        EXPECT_EQ(t.s.LinesShown, 0) << c.key;
        // The prompt and the key are rubbed out: output goes on in column 1.
        EXPECT_EQ(t.Row(1), "") << c.key;
        EXPECT_EQ(LocalRow(t.door), 1) << c.key;
        EXPECT_EQ(LocalColumn(t.door), 1) << c.key;
    }
}

TEST(PressAnyKeyPause, TakesAnyKeyAndLeavesServiceResult) {
    TestDoor t;
    t.StartLocal();
    t.s.LinesShown = 30;
    t.s.ServiceResult = "kept";
    t.SysopTypes("q");
    ASSERT_TRUE(Serve(t, "PRES"));
    // Unlike MORE, this pause stores the key as typed, without raising it to a capital.
    EXPECT_EQ(t.s.InputLine, "q");
    EXPECT_EQ(t.s.ServiceResult, "kept");
    EXPECT_EQ(t.s.NonStop, 0);
    EXPECT_EQ(t.s.LinesShown, 0);
    EXPECT_EQ(t.Row(1), "");
    EXPECT_EQ(LocalColumn(t.door), 1);
}

TEST(Pauses, ShowTheirPromptInYellowWithLightRedKeys) {
    const struct {
        const char* command;
        std::string text;
        // First and last column of each light red part, counted from 1. In the second prompt 25
        // blanks and "Press [" fill 32 columns, so "ANY KEY" takes 33 to 39.
        std::vector<std::pair<int, int>> redColumns;
    } cases[] = {
        {"MORE", kMoreText, {{7, 7}, {14, 14}, {20, 20}}},
        {"PRES", kPressText, {{33, 39}}},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        // The key comes later, so the sysop's screen is painted with the prompt.
        t.os.console.Type("y", t.os.clock.NowMs() + 1000);
        ASSERT_TRUE(Serve(t, c.command));
        const ScreenImage& shown = t.os.console.lastShown;
        const int width = static_cast<int>(c.text.size());
        // One column more than the prompt, to see that the cell under the cursor is blank.
        EXPECT_EQ(testing::ShownRow(shown, 1, width + 1), c.text + " ") << c.command;
        EXPECT_EQ(shown.CursorRow, 0);
        // The image counts from 0, so a column equal to the width is the cell right behind the
        // prompt.
        EXPECT_EQ(shown.CursorColumn, width) << c.command;
        for (int column = 1; column <= width; ++column) {
            bool red = false;
            for (auto [from, to] : c.redColumns)
                red = red || (column >= from && column <= to);
            EXPECT_EQ(testing::ShownAttribute(shown, 1, column),
                      red ? kLightRedOnBlack : kYellowOnBlack)
                << c.command << " column " << column;
        }
    }
}

TEST(Pauses, SendTheCallerThePromptTheKeyAndTheRubOuts) {
    using namespace testing;
    const std::string moreAnsi = kYellow + "More [" + kLightRed + "Y" + kYellow + "]es, [" +
                                 kLightRed + "N" + kYellow + "]o, [" + kLightRed + "C" + kYellow +
                                 "]ontinous? ";
    const std::string pressAnsi = kYellow + std::string(25, ' ') + "Press [" + kLightRed +
                                  "ANY KEY" + kYellow + "] to continue:";
    // Before the key: the empty prompt's colour, the input colour shown and selected.
    const std::string keyColours = kYellow + kLightCyan + kLightCyan;
    // The rub-outs cover the prompt and the echoed key: 31 + 1 = 32 for MORE and 25 + 28 + 1 = 54
    // for PRES. They carry no colour sequences, so they are the same for both kinds of caller.
    const struct {
        const char* command;
        float graphics;
        std::string expected;
    } cases[] = {
        {"MORE", 1, moreAnsi + keyColours + "n" + Repeat("\b \b", 32)},
        {"MORE", 0, kMoreText + "n" + Repeat("\b \b", 32)},
        {"PRES", 1, pressAnsi + keyColours + "n" + Repeat("\b \b", 54)},
        {"PRES", 0, kPressText + "n" + Repeat("\b \b", 54)},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote(c.graphics);
        t.CallerTypes("n");
        ASSERT_TRUE(Serve(t, c.command));
        EXPECT_EQ(t.TakeReceived(), c.expected) << c.command << " graphics " << c.graphics;
    }
}

TEST(DoorService, TextCommands) {
    const struct {
        const char* command;
        // A std::string, as is the result, because the REVERSEBIT case holds a zero byte that
        // would end a plain C string.
        std::string argument;
        // The key for CODE, which the service reads from TimeCheckGate.
        std::string key;
        std::string result;
        // The command is raised to capitals in the session but keeps its full length. The text
        // commands are found by their beginning, so "LTRI" and "ltrim" do the same.
        const char* commandAfter;
    } cases[] = {
        {"LTRI", "  a b  ", "", "a b  ", "LTRI"},
        {"ltrim", "  a b  ", "", "a b  ", "LTRIM"},
        {"RTRIM", "  a b  ", "", "  a b", "RTRIM"},
        {"UPPER", "abc\x84z", "", "ABC\x84Z", "UPPER"},
        {"Lower", "ABC\x8EZ", "", "abc\x8Ez", "LOWER"},
        {"NAME", "  ann  ", "", "Ann", "NAME"},
        {"NAME", "MCDONALD", "", "Mcdonald", "NAME"},
        {"NAME", "JOHN", "", "John", "NAME"},
        {"NAME", "J.", "", "J.", "NAME"},
        {"NAME", "j.r.", "", "J.R.", "NAME"},
        {"NAME", "mary-ann o'neil", "", "Mary-ann O'Neil", "NAME"},
        {"NAME", "   ", "", "", "NAME"},
        {"REVERSECHAR", "abc", "", "cba", "REVERSECHAR"},
        {"reversebit", "A", "", "\xBE", "REVERSEBIT"},
        {"REVERSEBIT", "\0\xFF"s, "", "\xFF\0"s, "REVERSEBIT"},
        // Every character with the one key character and with 128.
        {"CODE", "abc", "K", "\xAA\xA9\xA8", "CODE"},
        // A key longer than the argument: only its first characters count.
        {"CODE", "ab", "KEYS", "\xAA\xA7", "CODE"},
        {"CODE", "abc", "", "abc", "CODE"},
    };
    // UPPER and LOWER change the plain letters and leave characters such as 0x84 alone. REVERSEBIT
    // turns over each bit: "A" is 0x41 and becomes 0xBE. For CODE with key "K", "a" is 0x61, XOR
    // 0x4B gives 0x2A, and XOR 0x80 gives 0xAA.
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        t.s.ServiceArgument = c.argument;
        t.s.TimeCheckGate = c.key;
        ASSERT_TRUE(Serve(t, c.command));
        EXPECT_EQ(t.s.ServiceResult, c.result) << c.command << " " << c.argument;
        EXPECT_EQ(t.s.ServiceCommand, c.commandAfter);
        // The argument is input only; a command must not write its result back into it.
        EXPECT_EQ(t.s.ServiceArgument, c.argument);
    }
}

TEST(DoorService, CodeTwiceGivesTheArgumentBack) {
    TestDoor t;
    t.StartLocal();
    // Set once for both rounds, so the service has to leave the key in place.
    t.s.TimeCheckGate = "Kit";
    t.s.ServiceArgument = "Hello, door \x01\xE9";
    ASSERT_TRUE(Serve(t, "CODE"));
    // Without this check a CODE that did nothing would pass the test as well.
    EXPECT_NE(t.s.ServiceResult, t.s.ServiceArgument);
    // XOR with the same key characters and 128 undoes itself, so the coded text goes in as the new
    // argument.
    t.s.ServiceArgument = t.s.ServiceResult;
    ASSERT_TRUE(Serve(t, "CODE"));
    EXPECT_EQ(t.s.ServiceResult, "Hello, door \x01\xE9");
}

TEST(DoorService, ExisFindsFilesAndDirectories) {
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("service_exis_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Data");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the service looks for it.
    std::ofstream(dir / "Data" / "yarns.txt") << "story\r\n";
    // A directory counts as existing too. The second path has backslashes and capitals and must
    // still find Data/yarns.txt.
    const struct {
        std::string path;
        const char* answer;
    } cases[] = {
        {dir.string() + "/Data", "Y"},
        {dir.string() + "\\DATA\\YARNS.TXT", "Y"},
        {dir.string() + "/Data/yarns.log", "N"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        t.s.ServiceArgument = c.path;
        ASSERT_TRUE(Serve(t, "EXIST"));
        EXPECT_EQ(t.s.ServiceResult, c.answer) << c.path;
    }
    fs::remove_all(dir);
}

TEST(DoorService, DayoCountsFromSunday) {
    // These dates are a Sunday, a Wednesday and a Saturday, so the answers cover both ends of the
    // week. Like other numbers they come with a leading space.
    const struct {
        int year, month, day;
        const char* answer;
    } cases[] = {
        {2024, 6, 9, " 1"},
        {2024, 6, 12, " 4"},
        {2024, 6, 15, " 7"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        // The answer depends on the clock alone, as no argument is set.
        t.os.clock.Set(c.year, c.month, c.day, 10, 0, 0);
        t.StartLocal();
        ASSERT_TRUE(Serve(t, "DAYOFWEEK"));
        EXPECT_EQ(t.s.ServiceResult, c.answer) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DoorService, RecognisesThePausesByTheirFirstFourLetters) {
    // "MOREOVER" pauses just like "MORE", and the session keeps the longer word in capitals. The
    // result tells the two pauses apart: MORE replaces "kept" with its answer, PRES leaves it.
    const struct {
        const char* command;
        const char* commandAfter;
        const char* result;
        const char* inputLine;
    } cases[] = {
        {"more", "MORE", "N", "N"},
        {"MOREOVER", "MOREOVER", "N", "N"},
        {"PRESS", "PRESS", "kept", "n"},
        {"Pres", "PRES", "kept", "n"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        t.s.ServiceResult = "kept";
        t.SysopTypes("n");
        ASSERT_TRUE(Serve(t, c.command)) << c.command;
        EXPECT_EQ(t.s.ServiceCommand, c.commandAfter);
        EXPECT_EQ(t.s.ServiceResult, c.result) << c.command;
        EXPECT_EQ(t.s.InputLine, c.inputLine) << c.command;
        EXPECT_EQ(ReadLocalKey(t.door), "") << c.command << ": the pause took the key";
    }
}

TEST(DoorService, AnUnknownWordChangesNothing) {
    // "MOR" is one letter short of a pause, and "REVERSE" does not say whether characters or bits
    // are meant.
    for (const char* command : {"HELLO", "MOR", "REVERSE", ""}) {
        TestDoor t;
        t.StartLocal();
        t.s.ServiceArgument = "  abc ";
        t.s.ServiceResult = "kept";
        t.s.InputLine = "answer";
        // A key is waiting, so a pause started by mistake would take it; reading it back at the
        // end shows that none ran.
        t.SysopTypes("n");
        ASSERT_TRUE(Serve(t, command));
        EXPECT_EQ(t.s.ServiceResult, "kept") << command;
        EXPECT_EQ(t.s.ServiceArgument, "  abc ");
        EXPECT_EQ(t.s.InputLine, "answer");
        EXPECT_EQ(t.Row(1), "");
        EXPECT_EQ(ReadLocalKey(t.door), "n");
    }
}

}  // namespace
}  // namespace kit
