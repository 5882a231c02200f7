/*
 * Feeds command tails to OpenDoor on a fake door and checks what comes of them: the exit code, the
 * rows on the sysop's screen, the text sent to the caller, the log and the session fields. A
 * start-up failure ends the program with code 2; a good start returns a ConfigFile with its first
 * four lines already taken. A tail with LOCAL that gets past those lines goes on to ask the sysop
 * for a name and for colour, so such tests queue the typed answers before they call Open. Line
 * keywords are also parsed directly with LineRequestOf, to compare or to check fields the session
 * does not show.
 */
#include "kit/session/open_door.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/session/line_request.h"
#include "tests/support/odd_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::OddFile;
using testing::OddFiles;
using testing::TempDir;
using testing::TestDoor;

// Compared as whole rows, so the runs of blanks that line up the two examples count.
constexpr const char* kExample1 = "Example: DOOR DOORCONF.CFG        (for local or remote use)";
constexpr const char* kExample2 = "         DOOR DOORCONF.CFG LOCAL  (for local mode use)";

// Runs OpenDoor with the tail; the exit code when it ended the program.
std::optional<int> Open(TestDoor& t, const std::string& tail, ConfigFile* config = nullptr) {
    return t.Run([&] {
        ConfigFile opened = OpenDoor(t.door, tail);
        // Reached only when OpenDoor returns, so after a start-up failure the caller's ConfigFile
        // is as it was before.
        if (config) *config = opened;
    });
}

// A tail of blanks counts as empty, and LOCAL alone is taken as the keyword, not as a file name.
// The examples appear only when no file was named; a named file that is missing gets the place it
// was looked for instead.
TEST(OpenDoor, StartUpMessagesForABadTail) {
    const struct {
        const char* tail;
        const char* first;
        bool examples;
    } cases[] = {
        {"", "No configuration file given!", true},
        {"   ", "No configuration file given!", true},
        {"local", "Must still include a configuration file for local mode use!", true},
        {"nosuch.cfg LOCAL", "Configuration file ( nosuch.cfg ) not found!", false},
    };
    for (const auto& c : cases) {
        TestDoor t;
        EXPECT_EQ(Open(t, c.tail), 2) << c.tail;
        EXPECT_EQ(t.Row(1), c.first);
        EXPECT_EQ(t.Attribute(1, 1), 0x0C);
        if (c.examples) {
            EXPECT_EQ(t.Row(2), kExample1);
            EXPECT_EQ(t.Row(3), kExample2);
            EXPECT_EQ(t.Attribute(2, 1), 0x0E);
        } else {
            // Only the 11 characters of "Looked for " are compared, as the tail gives a relative
            // name and the place that follows is not fixed by this test.
            EXPECT_EQ(t.Row(2).substr(0, 11), "Looked for ");
            EXPECT_EQ(t.Attribute(2, 1), 0x0C);
        }
    }
}

// A node the board has no configuration file for (nodeMax 4, two node
// files): the caller on the line the keywords name is told why no door
// came, and so are the sysop's screen and the log, with where the file was
// looked for.
TEST(OpenDoor, ANodeWithoutItsConfigurationFileTellsTheCallerWhereItLooked) {
    // The folder kv is not made either, so both the file and its directory are missing, while the
    // log goes to the temporary directory itself, which exists.
    TempDir dir;
    const std::string missing = dir.Path("kv").string() + "/node3.cfg";
    const std::string log = dir.Path("kv.log").string();
    for (const std::string line : {"STDIO", "SOCKET=7", "CONNECT=2323"}) {
        TestDoor t;
        t.door.About.Program = "kv";
        EXPECT_EQ(Open(t, missing + " DOOR32 " + line + " LOG=" + log), 2) << line;
        const std::string told = t.TakeReceived();
        EXPECT_EQ(told, "Configuration file ( " + missing + " ) not found!\r\nLooked for " +
                            missing + "\r\n")
            << line;
        // The line the door chose must be the one the same keyword gives when parsed alone; kv.cfg
        // only fills the place of the file name.
        EXPECT_EQ(t.os.chosenLine.Line, LineRequestOf(CommandTail("kv.cfg " + line)).Choice.Line)
            << line;
    }
    // The caller gets two lines, but the log holds them as one, joined by " - ".
    const std::string logged = dir.ReadFile("kv.log").value_or("");
    EXPECT_NE(logged.find("start-up failure: Configuration file ( " + missing +
                          " ) not found! - Looked for " + missing + "\n"),
              std::string::npos)
        << logged;
    // Without a line keyword there is no caller to tell.
    TestDoor local;
    EXPECT_EQ(Open(local, missing + " DOOR32"), 2);
    EXPECT_EQ(local.TakeReceived(), "");
    EXPECT_EQ(local.os.Line(1).opens, 0);
}

// Without a terminal the messages go to the system's own channel instead of the screen rows. Three
// are expected: the reason and the two example lines.
TEST(OpenDoor, AHeadlessDoorTellsTheSysopWhyItWouldNotStart) {
    TestDoor t;
    t.os.console.terminal = false;
    EXPECT_EQ(Open(t, ""), 2);
    ASSERT_EQ(t.os.told.size(), 3u);
    EXPECT_EQ(t.os.told[0], "No configuration file given!");
}

TEST(OpenDoor, AConfigurationFileNeedsFourLines) {
    TempDir dir;
    // One line short: drop file, board and the sysop's first name are there, the last name is not.
    dir.WriteFile("door.cfg", "C:\\PCB\\DOOR.SYS\r\nBoard\r\nSam\r\n");
    TestDoor t;
    EXPECT_EQ(Open(t, dir.Path("door.cfg").string() + " LOCAL"), 2);
    // A long path wraps the message onto the next row.
    const std::string shown = t.Row(1) + (t.Row(1).size() == 80 ? t.Row(2) : "");
    EXPECT_EQ(shown, "Configuration file ( " + dir.Path("door.cfg").string() +
                         " ) needs at least four lines!");
}

TEST(OpenDoor, ReadsTheFirstFourLinesAndLeavesTheRestToTheProgram) {
    TempDir dir;
    // Written as DOOR.CFG but opened as door.cfg, so the name must be found whatever its case.
    // Lines three and four are joined with a blank to make "Sam Sysop".
    dir.WriteFile("DOOR.CFG", "c:\\pcb\\door.sys\r\nThe Board\r\nSam\r\nSysop\r\nline five\r\n");
    TestDoor t;
    t.SysopTypes("jane doe\rn\r");
    ConfigFile config;
    EXPECT_FALSE(Open(t, dir.Path("door.cfg").string() + " local", &config).has_value());
    EXPECT_EQ(t.s.DropFilePath, "c:\\pcb\\door.sys");
    EXPECT_EQ(t.s.BoardName, "The Board");
    EXPECT_EQ(t.s.SysopName, "Sam Sysop");
    EXPECT_EQ(t.s.DropFileKind, "LOCAL");
    // Reading goes on where OpenDoor stopped, so the first line the program gets is line five, and
    // after it comes nullopt rather than an empty line.
    EXPECT_EQ(ReadConfigLine(config), "line five");
    EXPECT_EQ(ReadConfigLine(config), std::nullopt);
}

// The whole path is searched without regard to case, so a folder called DORINFO makes even
// DOOR.SYS an RBBS file. A name that fits nothing, such as chain.txt, falls back to PCB14. A
// keyword overrides the name, and where a row gives two kinds the later one stands. Only whole
// words count: the "local" inside CONNECT=/run/local.sock leaves PCBOARD.SYS as PCB14.
TEST(OpenDoor, TheKindFromTheDropFileNameAndTheKeywords) {
    const struct {
        const char* dropFile;
        const char* keywords;
        const char* kind;
    } cases[] = {
        {"C:\\PCB\\PCBOARD.SYS", "", "PCB14"},
        {"C:\\PCB\\DOOR.SYS", "", "DOORSYS"},
        {"C:\\WC\\CALLINFO.BBS", "", "WILDCAT"},
        {"C:\\RBBS\\DORINFO1.DEF", "", "RBBS"},
        {"C:\\DORINFO\\DOOR.SYS", "", "RBBS"},
        {"c:\\pcb\\door.sys", "", "DOORSYS"},
        {"/bbs/node1/Dorinfo1.Def", "", "RBBS"},
        {"/bbs/node1/pcboard.sys", "", "PCB14"},
        {"/bbs/node1/callinfo.bbs", "", "WILDCAT"},
        {"/bbs/node1/door32.sys", "", "DOOR32"},
        {"/bbs/node1/Door.Sys", "", "DOORSYS"},
        {"/bbs/dorinfo/door.sys", "", "RBBS"},
        {"/bbs/node1/door.sys", "wildcat", "WILDCAT"},
        {"/bbs/node1/chain.txt", "", "PCB14"},
        {"C:\\PCB\\DOOR.SYS", "LOCAL DOORSYS", "DOORSYS"},
        {"C:\\PCB\\DOOR.SYS", "LOCAL", "LOCAL"},
        {"C:\\PCB\\DOOR.SYS", "pcb122 rbbs", "RBBS"},
        {"C:\\PCB\\DOOR.SYS", "LOCAL CONNECT=/run/LOCAL.sock", "LOCAL"},
        {"C:\\PCB\\PCBOARD.SYS", "CONNECT=/run/local.sock", "PCB14"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.WriteFile("door.cfg", std::string(c.dropFile) + "\r\nB\r\nS\r\nO\r\n");
        TestDoor t;
        // Name and colour answers for the rows that end up LOCAL; they are queued for every row
        // because the table mixes the kinds.
        t.SysopTypes("x\rn\r");
        Open(t, dir.Path("door.cfg").string() + " " + c.keywords);
        EXPECT_EQ(t.s.DropFileKind, c.kind) << c.dropFile << " " << c.keywords;
    }
}

// A configuration file that is no regular file, or a huge one, is refused
// at once with its name and the reason; a FIFO never holds the door.
TEST(OpenDoor, OnlyARegularFileIsAConfigurationFile) {
    // Each odd file gets a directory of its own, so the same name can be made afresh as another
    // kind of file.
    for (const OddFile& c : OddFiles()) {
        TempDir dir;
        const std::string name = dir.Path("door.cfg").string();
        c.Make(name);
        TestDoor t;
        EXPECT_EQ(Open(t, name), 2) << c.What;
        const std::string shown = t.Row(1) + (t.Row(1).size() == 80 ? t.Row(2) : "");
        EXPECT_EQ(shown, "Configuration file ( " + name + " ) " + c.Why + "!") << c.What;
    }
}

// Keywords are taken in either case, and the locked rate follows a colon, not an equals sign.
// OpenDoor puts the rate and the network mode into the session; the rest is checked on the parsed
// request. IRQ and ADDR stay as the words that were typed, &H included, and the device path is
// kept even though STDIO chooses the line.
TEST(OpenDoor, KeywordsForThePortAndTheLine) {
    TempDir dir;
    dir.WriteFile("door.cfg", "DOOR.SYS\r\nB\r\nS\r\nO\r\n");
    TestDoor t;
    t.SysopTypes("x\rn\r");
    const std::string keywords =
        " LOCAL IRQ=5 ADDR=&H2F8 locked:19200 DEVICE=/dev/ttyUSB0 STDIO RAW network";
    Open(t, dir.Path("door.cfg").string() + keywords);
    EXPECT_EQ(t.s.LockedRate, 19200);
    EXPECT_EQ(t.s.NetworkMode, 1);

    const LineRequest line = LineRequestOf(CommandTail("door.cfg" + keywords));
    EXPECT_EQ(line.IrqToken, "IRQ=5");
    EXPECT_EQ(line.AddrToken, "ADDR=&H2F8");
    EXPECT_EQ(line.Choice.DevicePath, "/dev/ttyUSB0");
    EXPECT_EQ(line.Choice.Line, LineChoice::Kind::Stdio);
    EXPECT_TRUE(line.Choice.Raw);
    EXPECT_TRUE(line.ByKeyword);
}

TEST(OpenDoor, AConsoleIsOfferedOnceTheNodeIsKnown) {
    TempDir dir;
    dir.WriteFile("door.cfg", "DOOR.SYS\r\nB\r\nS\r\nO\r\n");
    TestDoor t;
    t.SysopTypes("x\rn\r");
    Open(t, dir.Path("door.cfg").string() + " CONSOLE=/run/Doors/Local LOCAL");
    // The offer is the directory with the node number after it, which is 1 for a local call. The
    // path keeps its case, and the "Local" in it is not read as a keyword.
    EXPECT_EQ(t.os.offeredConsoles, std::vector<std::string>{"/run/Doors/Local 1"});
    EXPECT_EQ(t.s.DropFileKind, "LOCAL");
}

TEST(OpenDoor, AConsoleSocketThatCannotBeMadeIsToldAndTheCallGoesOn) {
    TempDir dir;
    dir.WriteFile("door.cfg", "DOOR.SYS\r\nB\r\nS\r\nO\r\n");
    TestDoor t;
    t.os.consoleRefusal = "No such file or directory";
    t.SysopTypes("x\rn\r");
    // No exit code: a refused console socket costs only the console, not the call.
    EXPECT_EQ(Open(t, dir.Path("door.cfg").string() + " LOCAL console=/nowhere"), std::nullopt);
    bool shown = false;
    // The row depends on what the logon has printed by then, so the whole upper screen is
    // searched.
    for (int row = 1; row <= 23; ++row)
        shown |=
            t.Row(row) == "No console socket for node 1 in /nowhere ( No such file or directory )";
    EXPECT_TRUE(shown);
    EXPECT_EQ(t.os.offeredConsoles, std::vector<std::string>{"/nowhere 1"});
}

// Values a local call has without any drop file being read. The typed name is put in capitals and
// its first word becomes the first name; "y" turns GraphicsMode on.
TEST(OpenDoor, DefaultsOfTheSession) {
    TempDir dir;
    dir.WriteFile("door.cfg", "DOOR.SYS\r\nB\r\nS\r\nO\r\n");
    TestDoor t;
    t.SysopTypes("john smith\ry\r");
    Open(t, dir.Path("door.cfg").string() + " LOCAL");
    EXPECT_EQ(t.s.InputColour, 11);
    EXPECT_EQ(t.s.InactivitySeconds, 300);
    EXPECT_EQ(t.s.AllKeys.size(), 255u);
    EXPECT_EQ(t.s.AllowedKeys, t.s.AllKeys);
    EXPECT_EQ(t.s.FileNotFoundText, "File not found - Please report to sysop!");
    EXPECT_EQ(t.s.TimeCredit, 0);
    EXPECT_EQ(t.s.UserName, "JOHN SMITH");
    EXPECT_EQ(t.s.UserFirstName, "JOHN");
    EXPECT_EQ(t.s.GraphicsMode, 1);
    EXPECT_EQ(t.s.MinutesAllowed, 500);
    EXPECT_EQ(t.s.PageBell, -1);
    EXPECT_EQ(t.s.CallerAlarm, -1);
    EXPECT_EQ(t.s.NodeNumber, 1);
    EXPECT_EQ(t.s.BaudRate, 1);
    // The password is padded with blanks to 12 characters: nine letters and three blanks.
    EXPECT_EQ(t.s.Caller.Password.Text(), "LOCALCALL   ");
}

TEST(OpenDoor, AConfigurationFileEndsAtCharacter26) {
    TempDir dir;
    // The character 26 stands on a line of its own after "data"; it must end the file and not come
    // back as a fifth-line successor of one odd character.
    dir.WriteFile("door.cfg", "DOOR.SYS\r\nB\r\nS\r\nO\r\ndata\r\n\x1a");
    TestDoor t;
    t.SysopTypes("x\rn\r");
    ConfigFile config;
    Open(t, dir.Path("door.cfg").string() + " LOCAL", &config);
    EXPECT_EQ(ReadConfigLine(config), "data");
    EXPECT_EQ(ReadConfigLine(config), std::nullopt);
}

// The configuration file is good, so the refusal comes from the local logon itself, before it asks
// for a name. It is a single message, without the example lines.
TEST(LocalLogon, NeedsTheSysopsTerminal) {
    TempDir dir;
    dir.WriteFile("door.cfg", "DOOR.SYS\r\nB\r\nS\r\nO\r\n");
    TestDoor t;
    t.os.console.terminal = false;
    EXPECT_EQ(Open(t, dir.Path("door.cfg").string() + " LOCAL"), 2);
    ASSERT_EQ(t.os.told.size(), 1u);
    EXPECT_EQ(t.os.told[0],
              "A local call needs the sysop's terminal; give STDIO, SOCKET= or CONNECT= for a "
              "caller's line.");
}

TEST(LocalLogon, AnythingButYesLeavesColourOff) {
    // The bare Enter is the case to keep: an empty answer counts as no.
    for (const char* answer : {"no\r", "n\r", "\r"}) {
        TempDir dir;
        dir.WriteFile("door.cfg", "DOOR.SYS\r\nB\r\nS\r\nO\r\n");
        TestDoor t;
        t.SysopTypes("x\r");
        t.SysopTypes(answer);
        Open(t, dir.Path("door.cfg").string() + " LOCAL");
        EXPECT_EQ(t.s.GraphicsMode, 0) << answer;
    }
}

}  // namespace
}  // namespace kit
