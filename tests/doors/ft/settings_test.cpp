/*
 * Checks how the door's start turns text into state: the configuration lines after the four
 * already read, the caller from a drop file or a caller file, and the start that joins both with
 * the counters. Each test builds its own door or board and makes the call under test inside Run,
 * with the result carried out through a captured variable. Expected values are picked so that a
 * field taken from the wrong line shows at once.
 */
#include "doors/ft/settings.h"

#include <gtest/gtest.h>

#include "doors/ft/caller_info.h"
#include "doors/ft/flitnote.h"
#include "tests/doors/ft/expected_box.h"
#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using testing::FtBoard;

// The configuration file as OpenDoor leaves it: four lines read.
kit::ConfigFile OpenConfig(std::vector<std::string> ownLines) {
    kit::ConfigFile config;
    config.Path = "ft.cfg";
    config.Lines = {"C:\\PCB\\PCBOARD.SYS", "Test Board", "Sam", "Sysop"};
    config.Lines.insert(config.Lines.end(), ownLines.begin(), ownLines.end());
    config.Next = 4;
    // Set so that the later check for Open being false proves ReadSettings closed the file.
    config.Open = true;
    return config;
}

TEST(ReadSettings, ReadsLinesFiveToTenAndClosesTheFile) {
    // The three lines are judged differently. The alias line counts by its first character in
    // either case, so "yes" sets the switch and " Y" does not. The level is a leading number with
    // blanks allowed before it: " 90 " gives 90, "50x" gives 50 and an empty line gives 0. The
    // last must be the whole word in either case, so "YES PLEASE" is false.
    const struct {
        std::string aliasLine, levelLine, kindLine;
        bool aliasSwitch;
        float sysopLevel;
        bool plainCopies;
    } cases[] = {
        {"Y", "100", "YES", true, 100, true},          {"yes", " 90 ", "yes", true, 90, true},
        {"N", "100", "NO", false, 100, false},         {"", "", "", false, 0, false},
        {" Y", "50x", "YES PLEASE", false, 50, false},
    };
    for (const auto& c : cases) {
        kit::testing::TestDoor t;
        kit::ConfigFile config = OpenConfig({"caller.txt", "C:\\FT", "C:\\PCB\\USERS", c.aliasLine,
                                             c.levelLine, c.kindLine, "more"});
        FtState state;
        EXPECT_FALSE(t.Run([&] { ReadSettings(t.door, config, state); }));
        EXPECT_EQ(state.CallerInfoPath, "caller.txt");
        EXPECT_EQ(state.DataDir, "C:\\FT");
        EXPECT_EQ(state.UserFilePath, "C:\\PCB\\USERS");
        EXPECT_EQ(state.AliasSwitch, c.aliasSwitch) << c.aliasLine;
        EXPECT_EQ(state.SysopLevel, c.sysopLevel) << c.levelLine;
        EXPECT_EQ(state.PlainCopies, c.plainCopies) << c.kindLine;
        EXPECT_FALSE(config.Open);
    }
}

// Line 11 came later: a file that ends at line 10 keeps the door as it was.
TEST(ReadSettings, LineElevenYShowsTheWaitingNotesAndAnythingElseDoesNot) {
    const struct {
        std::optional<std::string> line;
        bool showNotes;
    } cases[] = {{std::nullopt, false}, {"", false},    {"Y", true}, {"y", true},
                 {" Y ", true},         {"YES", false}, {"N", false}};
    for (const auto& c : cases) {
        kit::testing::TestDoor t;
        std::vector<std::string> lines = {"", "C:\\FT", "USERS", "Y", "100", "NO"};
        if (c.line) lines.push_back(*c.line);
        kit::ConfigFile config = OpenConfig(lines);
        FtState state;
        EXPECT_FALSE(t.Run([&] { ReadSettings(t.door, config, state); }));
        EXPECT_EQ(state.ShowNotes, c.showNotes) << c.line.value_or("(no line 11)");
        EXPECT_FALSE(config.Open);
    }
}

TEST(ReadSettings, EmptyLineFiveNamesNoCallerFile) {
    kit::testing::TestDoor t;
    t.s.DropFilePath = "C:\\PCB\\DOOR.SYS";
    kit::ConfigFile config = OpenConfig({"", "C:\\FT", "USERS", "Y", "100", "NO"});
    FtState state;
    t.Run([&] { ReadSettings(t.door, config, state); });
    EXPECT_EQ(state.CallerInfoPath, "");
}

// With no caller file of its own the door's caller is the drop file's, for
// every kind of drop file: the name and level the kit read, and the alias
// where the drop file gave one (DOOR.SYS line 36, DOOR32.SYS line 7).
TEST(ReadCaller, AnEmptyPathGivesTheDropFilesCallerWhateverItsKind) {
    const struct {
        std::string kind, aliasRead, alias;
    } cases[] = {
        {"DOORSYS", "Night Owl", "Night Owl"},
        {"DOORSYS", "", "MARY JONES"},
        {"DOOR32", "Mj", "Mj"},
        {"PCB14", "", "MARY JONES"},
        {"LOCAL", "", "MARY JONES"},
    };
    for (const auto& c : cases) {
        FtBoard board;
        board.t.s.DropFileKind = c.kind;
        board.t.s.UserName = "MARY JONES";
        board.t.s.Caller.SecurityLevel = 30;
        // When this is empty the alias falls back to UserName, which is why those rows expect
        // "MARY JONES" twice over.
        board.t.s.Caller.Alias = c.aliasRead;
        board.t.s.UserRecordNumber = 12;
        CallerDetails caller;
        EXPECT_FALSE(board.t.Run([&] { caller = ReadCaller(board.t.door, ""); }));
        EXPECT_EQ(caller.Name, "MARY JONES") << c.kind;
        EXPECT_EQ(caller.Alias, c.alias) << c.kind;
        EXPECT_EQ(caller.Level, 30) << c.kind;
        EXPECT_EQ(caller.Number, 12) << c.kind;
    }
}

// Each line carries its own number, so a wrong index is visible in the failure. As a level or a
// user number such text reads as 0.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n)
        lines.push_back("line " + std::to_string(n));
    return lines;
}

TEST(ReadCallerInfo, ShortCallerFileOrDoorSysByThePathsName) {
    std::vector<std::string> doorSys = Numbered(52);
    doorSys[9] = "MARY JONES";
    doorSys[14] = "30";
    doorSys[35] = "Night Owl";
    doorSys[25] = "3";
    std::vector<std::string> shortFile = Numbered(19);
    shortFile[1] = "John Smith";
    shortFile[3] = "110";
    shortFile[18] = "Blue Fox";
    const struct {
        std::string fileName;
        std::vector<std::string> lines;
        std::string name, alias;
        float level;
        int number;  // DOOR.SYS line 26; a short caller file has none
    } cases[] = {
        {"caller.txt", shortFile, "John Smith", "Blue Fox", 110, 0},
        {"DOOR.SYS", doorSys, "MARY JONES", "Night Owl", 30, 3},
        {"door.sys", doorSys, "MARY JONES", "Night Owl", 30, 3},
        {"node1.door.sys.bak", doorSys, "MARY JONES", "Night Owl", 30, 3},
        {"DOOR.SYS", Numbered(31), "line 10", "", 0, 0},
        {"caller.txt", {"1", "Ann Lee", "3", "20"}, "Ann Lee", "", 20, 0},
    };
    for (const auto& c : cases) {
        FtBoard board;
        const std::string path = (board.Root / c.fileName).string();
        board.Dir.WriteFile(c.fileName, testing::CrLfJoined(c.lines));
        CallerDetails caller;
        EXPECT_FALSE(board.t.Run([&] { caller = ReadCallerInfo(board.t.door, path); }));
        EXPECT_EQ(caller.Name, c.name) << c.fileName;
        // Unlike ReadCaller with an empty path, a missing alias stays empty here and is not
        // replaced by the name.
        EXPECT_EQ(caller.Alias, c.alias) << c.fileName;
        EXPECT_EQ(caller.Level, c.level) << c.fileName;
        EXPECT_EQ(caller.Number, c.number) << c.fileName;
    }
}

TEST(StartFlitnote, SetsTheTitleAndReadsCountersAndCaller) {
    FtBoard board;
    // The blanks round 17 must not spoil the count.
    board.Write("ft.dat", "12-01-2026\r\n 17 \r\n");
    kit::ConfigFile config =
        OpenConfig({board.CallerFile, board.DataDir, board.UserFile, "Y", "100", "NO"});
    board.t.StartLocal();
    FtState state;
    EXPECT_FALSE(board.t.Run([&] { state = StartFlitnote(board.t.door, config); }));
    EXPECT_EQ(board.t.door.Session.DoorName, "Flitnote");
    EXPECT_EQ(board.t.door.Session.DoorVersion, "2.0e");
    EXPECT_EQ(state.Banner, "Flitnote 2.0e");
    EXPECT_EQ(state.StartDate, "12-01-2026");
    EXPECT_EQ(state.MessageCount, 17);
    EXPECT_EQ(state.CallerName, "John Smith");
    EXPECT_EQ(state.CallerAlias, "Blue Fox");
    // Codes 32 to 255 but DEL and 155: text on every terminal.
    EXPECT_EQ(state.PrintableKeys.size(), 222u);
    // Codes 32 to 255 are 224, and the two left out make 222. Code 155 (\x9b) can open a control
    // sequence on a terminal, as ESC [ does.
    EXPECT_EQ(state.PrintableKeys.find('\x7f'), std::string::npos);
    EXPECT_EQ(state.PrintableKeys.find('\x9b'), std::string::npos);
    EXPECT_EQ(state.PrintableKeys.front(), ' ');
    EXPECT_EQ(state.PrintableKeys.back(), '\xFF');
}

}  // namespace
}  // namespace ft
