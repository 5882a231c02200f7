// DOORDROP.INI: the line, the character set, the terminal, the caller and
// the time taken from its named values; never written back.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kit/base/screen_notice.h"
#include "kit/session/caller_line.h"
#include "kit/session/drop_files.h"
#include "kit/session/open_door.h"
#include "tests/kit/session/drop_file_fixture.h"

namespace kit::testing {
namespace {

using Kind = LineChoice::Kind;

// The draft's example: a socket caller, UTF-8 throughout, 80x25, 45
// minutes; each key replaced or (with no value) left out as a case asks.
std::string DoorDrop(const std::map<std::string, std::optional<std::string>>& changes = {}) {
    std::vector<std::pair<std::string, std::string>> values = {
        {"FILE_UTF8", "1"},          {"FILE_TIME", "2026-10-02T20:15:00+02:00"},
        {"SYS_SOFTWARE", "Lantern"}, {"SYS_NAME", "The Quiet Harbour"},
        {"SYS_OP", "Harbourmaster"}, {"SYS_NODE_NUM", "2"},
        {"COMM_TYPE", "socket"},     {"COMM_HANDLE", "7"},
        {"COMM_CHARSET", "UTF-8"},   {"USER_ALIAS", "Zo\xc3\xab Quill"},
        {"USER_NUMBER", "17"},       {"USER_ROLE", "user"},
        {"TERM_COLS", "80"},         {"TERM_ROWS", "25"},
        {"TERM_TYPE", "ansi"},       {"TIME_LEFT", "2700"},
    };
    for (const auto& [key, value] : changes) {
        if (value) values.emplace_back(key, *value);
    }
    std::string file = "; written by a made-up host\r\n[file]\r\n";
    for (const auto& [key, value] : values) {
        // A key a case changes is written where the case puts it, last.
        const auto changed = changes.find(key);
        if (changed == changes.end() || (changed->second && value == *changed->second))
            file += key + "=" + value + "\r\n";
    }
    return file;
}

class DoorDropTest : public DropFileTest {};

TEST_F(DoorDropTest, TakesTheCallerTheLineTheTerminalAndTheTime) {
    ReadAs("DOORDROP", "DOORDROP.INI", DoorDrop());
    EXPECT_EQ(s.UserName, "Zo\x89 Quill");  // ë in CP437
    EXPECT_EQ(s.UserFirstName, "Zo\x89");
    EXPECT_EQ(s.Caller.Alias, "Zo\x89 Quill");
    EXPECT_EQ(s.UserRecordNumber, 17);
    EXPECT_EQ(s.NodeNumber, 2);
    EXPECT_EQ(s.MinutesAllowed, 45);
    EXPECT_EQ(s.SessionDeadline, 12 * 60 + 45);
    EXPECT_EQ(s.GraphicsMode, 1);
    EXPECT_EQ(s.Caller.PageLength, 25);
    EXPECT_EQ(s.BaudRate, 38400);
    EXPECT_EQ(t.os.chosenLine.Line, Kind::Socket);
    EXPECT_EQ(t.os.chosenLine.SocketFd, 7);
    EXPECT_TRUE(t.os.chosenLine.Raw);  // a socket of terminal bytes: no telnet
    EXPECT_TRUE(t.os.chosenLine.Utf8);
    EXPECT_EQ(t.os.Line(1).opens, 1);
}

struct CommCase {
    const char* what;
    std::map<std::string, std::optional<std::string>> changes;
    LineChoice keyword;  // Line kind SerialPort: no line keyword
    Kind line;
    bool raw, utf8;
    std::int32_t baudRate;
    friend void PrintTo(const CommCase& c, std::ostream* os) { *os << c.what; }
};

class DoorDropComm : public DropFileTest, public ::testing::WithParamInterface<CommCase> {};

TEST_P(DoorDropComm, PutsTheCallOnTheLineAndInTheCharsetTheFileGives) {
    const CommCase& c = GetParam();
    line.Choice = c.keyword;
    line.ByKeyword = c.keyword.Given();
    ReadAs("DOORDROP", "DOORDROP.INI", DoorDrop(c.changes));
    EXPECT_EQ(s.BaudRate, c.baudRate);
    if (c.baudRate == 1) {
        EXPECT_EQ(t.os.Line(1).opens, 0);
        return;
    }
    EXPECT_EQ(t.os.chosenLine.Line, c.line);
    EXPECT_EQ(t.os.chosenLine.Raw, c.raw);
    EXPECT_EQ(t.os.chosenLine.Utf8, c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoorDropComm,
    ::testing::Values(
        CommCase{"socket", {}, {}, Kind::Socket, true, true, 38400},
        CommCase{"telnet", {{"COMM_TYPE", "telnet"}}, {}, Kind::Socket, false, true, 38400},
        CommCase{"stdio",
                 {{"COMM_TYPE", "stdio"}, {"COMM_HANDLE", {}}},
                 {},
                 Kind::Stdio,
                 false,
                 true,
                 38400},
        CommCase{"local", {{"COMM_TYPE", "local"}}, {}, Kind::SerialPort, false, false, 1},
        CommCase{"its rate", {{"COMM_RATE", "115200"}}, {}, Kind::Socket, true, true, 115200},
        CommCase{"CP437", {{"COMM_CHARSET", "cp437"}}, {}, Kind::Socket, true, false, 38400},
        CommCase{"IBM437", {{"COMM_CHARSET", "IBM437"}}, {}, Kind::Socket, true, false, 38400},
        CommCase{"no charset", {{"COMM_CHARSET", {}}}, {}, Kind::Socket, true, false, 38400},
        CommCase{"utf-8 in small letters",
                 {{"COMM_CHARSET", "utf-8"}},
                 {},
                 Kind::Socket,
                 true,
                 true,
                 38400},
        CommCase{"a keyword wins", {}, Keyword(Kind::Stdio), Kind::Stdio, false, true, 38400},
        CommCase{"a keyword wins over a serial port",
                 {{"COMM_TYPE", "serial"}},
                 Keyword(Kind::Stdio),
                 Kind::Stdio,
                 false,
                 true,
                 38400}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// What the door cannot take it does not pretend to: no line it was not
// given, no character set it does not speak. Each is said with the file's
// name, and the door does not start.
TEST_F(DoorDropTest, ALineOrCharsetTheDoorCannotTakeIsRefused) {
    const struct {
        std::map<std::string, std::optional<std::string>> changes;
        std::string message;
    } cases[] = {
        {{{"COMM_TYPE", {}}}, "gives no COMM_TYPE!"},
        {{{"COMM_HANDLE", {}}}, "gives no COMM_HANDLE for its socket!"},
        {{{"COMM_TYPE", "telnet"}, {"COMM_HANDLE", "-1"}}, "gives no COMM_HANDLE for its telnet!"},
        {{{"COMM_TYPE", "serial"}},
         "puts the caller on a serial line, which the door cannot take!"},
        {{{"COMM_TYPE", "fossil"}},
         "puts the caller on a fossil line, which the door cannot take!"},
        {{{"COMM_TYPE", "pigeon"}},
         "puts the caller on a pigeon line, which the door cannot take!"},
        {{{"COMM_CHARSET", "PETSCII"}},
         "wants the line in PETSCII, which the door does not speak!"},
        {{{"COMM_CHARSET", "US-ASCII"}},
         "wants the line in US-ASCII, which the door does not speak!"},
    };
    for (const auto& c : cases) {
        TestDoor door;
        door.os.console.terminal = false;
        Place("DOORDROP.INI", DoorDrop(c.changes));
        door.s.DropFileKind = "DOORDROP";
        door.s.DropFilePath = path;
        LineRequest none;
        EXPECT_EQ(door.Run([&] { ReadDropFile(door.door, none); }), 2) << c.message;
        ASSERT_EQ(door.os.told.size(), 1u) << c.message;
        EXPECT_EQ(door.os.told[0], "Drop file ( " + path + " ) " + c.message);
        EXPECT_EQ(door.os.Line(1).opens, 0) << c.message;
    }
}

// A caller's name goes on others' screens (yl's story, ft's notes): what
// no CP437 text holds, a control character above all, comes in as "?".
TEST_F(DoorDropTest, TextValuesComeInAsCp437WithNothingThatSteersATerminal) {
    const struct {
        std::string fileUtf8, alias, name;
    } cases[] = {
        {"1", "Zo\xc3\xab \xe2\x95\x90", "Zo\x89 \xcd"},   // ë and a box line
        {"1", "Ann \xe2\x80\xa8Root", "Ann ?Root"},        // U+2028, a line separator
        {"1", "\xe4\xb8\xad Ann", "? Ann"},                // no such character in CP437
        {"1", "Ann\xc3", "Ann?"},                          // UTF-8 cut short
        {"0", "Zo\x89 Quill", "Zo\x89 Quill"},             // CP437 as it is
        {"2", "Zo\xc3\xab", "Zo\x89"},                     // any number but 0 is true
        {"0", "Ann\x1b[2JRoot\x7f\x9b", "Ann?[2JRoot??"},  // ESC, DEL, CSI
    };
    for (const auto& c : cases) {
        Place("DOORDROP.INI", DoorDrop({{"FILE_UTF8", c.fileUtf8}, {"USER_ALIAS", c.alias}}));
        TestDoor door;
        door.s.DropFileKind = "DOORDROP";
        door.s.DropFilePath = path;
        LineRequest none;
        ASSERT_FALSE(door.Run([&] { ReadDropFile(door.door, none); })) << c.name;
        EXPECT_EQ(door.s.UserName, c.name);
    }
}

TEST_F(DoorDropTest, TheTimeInSecondsAndTheTerminalWithTheirDefaults) {
    const struct {
        std::map<std::string, std::optional<std::string>> changes;
        float minutes, graphics;
        int pageLength;
    } cases[] = {
        {{{"TIME_LEFT", "2759"}}, 45, 1, 25},  // whole minutes
        {{{"TIME_LEFT", "59"}}, 0, 1, 25},     // the time is up
        {{{"TIME_LEFT", {}}}, 1440, 1, 25},    // no limit: a day
        {{{"TERM_TYPE", "avatar"}}, 45, 1, 25},
        {{{"TERM_TYPE", "dumb"}}, 45, 0, 25},
        {{{"TERM_TYPE", "sixel-o-matic"}}, 45, 0, 25},
        {{{"TERM_TYPE", {}}}, 45, 0, 25},
        {{{"TERM_MONO", "1"}}, 45, 0, 25},
        {{{"TERM_ROWS", {}}}, 45, 1, 24},
    };
    for (const auto& c : cases) {
        Place("DOORDROP.INI", DoorDrop(c.changes));
        TestDoor door;
        door.s.DropFileKind = "DOORDROP";
        door.s.DropFilePath = path;
        LineRequest none;
        ASSERT_FALSE(door.Run([&] { ReadDropFile(door.door, none); }));
        EXPECT_EQ(door.s.MinutesAllowed, c.minutes);
        EXPECT_EQ(door.s.GraphicsMode, c.graphics);
        EXPECT_EQ(door.s.Caller.PageLength, c.pageLength);
    }
}

// The terminal's size as the board measured it counts as the caller's
// window where the line reports none: a small one is told at the start.
TEST_F(DoorDropTest, ASmallTerminalIsToldBeforeTheFirstScreen) {
    ReadAs("DOORDROP", "DOORDROP.INI", DoorDrop({{"TERM_COLS", "40"}, {"TERM_ROWS", "20"}}));
    ASSERT_FALSE(t.Run([&] { SendRemote(t.door, "menu"); }));
    const std::string received = t.TakeReceived();
    EXPECT_EQ(received.find(ScreenNotice(40, 20)), 0u) << received;
    EXPECT_NE(received.find("menu"), std::string::npos);
}

TEST_F(DoorDropTest, IsNeverWrittenBack) {
    const std::string file = DoorDrop();
    ReadAs("DOORDROP", "DOORDROP.INI", file);
    s.TimeCredit = 5;
    s.PrinterOn = -1;
    WriteBack();
    EXPECT_EQ(Bytes(), file);
}

// Experimental: only the keyword reads it; its name alone does not.
TEST_F(DoorDropTest, OnlyTheKeywordReadsIt) {
    Place("DOORDROP.INI", DoorDrop({{"COMM_TYPE", "local"}}));
    dir.WriteFile("door.cfg", path + "\r\nTest Board\r\nSam\r\nSysop\r\n");
    const std::string config = dir.Path("door.cfg").string();
    for (const std::string keyword : {" DOORDROP", " doordrop"}) {
        TestDoor door;
        ASSERT_FALSE(door.Run([&] { OpenDoor(door.door, config + keyword); }));
        EXPECT_EQ(door.s.DropFileKind, "DOORDROP");
        EXPECT_EQ(door.s.UserName, "Zo\x89 Quill");
    }
    TestDoor byName;
    EXPECT_EQ(byName.Run([&] { OpenDoor(byName.door, config); }), 2);
    EXPECT_NE(byName.s.DropFileKind, "DOORDROP");
}

}  // namespace
}  // namespace kit::testing
