/*
 * Writes DOOR32.SYS files with chosen lines changed, reads them into a session and checks the
 * fields, the line the call is put on and the time allowed. Door32 builds the text and Place puts
 * it on disk; the read then goes through the fixture, through ReadDropFile with a LineRequest, or
 * through OpenDoor with a whole command tail where keywords or the file's name matter. A line
 * keyword must be set before the read, since it overrides what the file says. A baud rate of 1
 * stands for a local call, for which no line is opened.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/files.h"
#include "kit/session/drop_files.h"
#include "kit/session/open_door.h"
#include "tests/kit/session/drop_file_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/descriptor_pipe.h"

namespace kit::testing {
namespace {

// A telnet caller on socket 5 in ANSI, node 3, 45 minutes.
std::string Door32(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines = {
        "2", "5", "38400", "Mystic BBS 1.12", "17", "John Smith", "JJ", "100", "45", "1", "3",
    };
    for (const auto& [line, text] : changes)
        lines.at(static_cast<std::size_t>(line - 1)) = text;
    return CrLf(lines);
}

class Door32Test : public DropFileTest {};

TEST_F(Door32Test, ReadsEveryLineIntoItsField) {
    ReadAs("DOOR32", "DOOR32.SYS", Door32());
    EXPECT_EQ(s.UserRecordNumber, 17);
    EXPECT_EQ(s.UserName, "John Smith");
    EXPECT_EQ(s.UserFirstName, "John");
    EXPECT_EQ(s.Caller.Alias, "JJ");
    EXPECT_EQ(s.Caller.SecurityLevel, 100);
    EXPECT_EQ(s.MinutesAllowed, 45);
    // The deadline is in minutes of the day: noon is 12 * 60 = 720, and the 45 allowed make it
    // 765.
    EXPECT_EQ(s.SessionDeadline, 12 * 60 + 45);
    EXPECT_EQ(s.GraphicsMode, 1);
    EXPECT_EQ(s.NodeNumber, 3);
    // The file has no line for the data bits or the sysop's name; both checks are on values that
    // come from elsewhere.
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.SysopName, "Sam Sysop");
}

// One mix of the file's first three lines with a line keyword, and the line expected from it. A
// socketFd of -1 means no socket is expected. GoogleTest finds PrintTo by its argument's type and
// shows the case by its description.
struct CommCase {
    const char* what;
    std::string type, handle, rate;
    LineChoice keyword;  // Line kind SerialPort: no line keyword
    LineChoice::Kind line;
    int socketFd;
    std::int32_t baudRate;
    float comPort;
    friend void PrintTo(const CommCase& c, std::ostream* os) { *os << c.what; }
};

class Door32Comm : public DropFileTest, public ::testing::WithParamInterface<CommCase> {};

TEST_P(Door32Comm, PutsTheCallOnTheLineTheFileOrAKeywordGives) {
    const CommCase& c = GetParam();
    line.Choice = c.keyword;
    line.ByKeyword = c.keyword.Given();
    ReadAs("DOOR32", "DOOR32.SYS", Door32({{1, c.type}, {2, c.handle}, {3, c.rate}}));
    EXPECT_EQ(s.BaudRate, c.baudRate);
    EXPECT_EQ(s.ComPort, c.comPort);
    // A local call chooses no line, so there is nothing in chosenLine to compare.
    if (c.baudRate == 1) {
        EXPECT_EQ(t.os.Line(1).opens, 0);
        return;
    }
    EXPECT_EQ(t.os.chosenLine.Line, c.line);
    EXPECT_EQ(t.os.chosenLine.SocketFd, c.socketFd);
    EXPECT_EQ(t.os.Line(static_cast<int>(c.comPort)).opens, 1);
}

using Kind = LineChoice::Kind;
// A rate of 0 on a remote line becomes 38400, while a given rate is kept. STDIO over serial port 2
// keeps 2400 but moves the call to port 1, and STDIO over a local type turns it into a remote
// call.
INSTANTIATE_TEST_SUITE_P(
    Cases, Door32Comm,
    ::testing::Values(
        CommCase{"local", "0", "0", "0", {}, Kind::SerialPort, -1, 1, 0},
        CommCase{"serial port 2", "1", "2", "19200", {}, Kind::SerialPort, -1, 19200, 2},
        CommCase{"telnet socket 5", "2", "5", "38400", {}, Kind::Socket, 5, 38400, 1},
        CommCase{"telnet without a rate", "2", "7", "0", {}, Kind::Socket, 7, 38400, 1},
        CommCase{"STDIO over a socket", "2", "5", "57600", Keyword(Kind::Stdio), Kind::Stdio, -1,
                 57600, 1},
        CommCase{"SOCKET= over a socket", "2", "5", "0", Keyword(Kind::Socket, 9), Kind::Socket, 9,
                 38400, 1},
        CommCase{"STDIO over a serial port", "1", "2", "2400", Keyword(Kind::Stdio), Kind::Stdio,
                 -1, 2400, 1},
        CommCase{"STDIO over local", "0", "0", "0", Keyword(Kind::Stdio), Kind::Stdio, -1, 38400,
                 1}),
    kit::testing::PrintedName());

// WWIV writes comm type 0 for a telnet caller and hands the caller's socket
// over on line 2: a descriptor open in the door that is a socket is the
// caller's line, as SOCKET= would make it. Anything else there is a local
// call, and a line keyword still wins.
TEST_F(Door32Test, LocalCommTypeWithASocketOnLineTwoIsTheCallersLine) {
    // A socket pair gives a real socket descriptor without any network. The pipe below is just as
    // open but is no socket, so the two tell "open" apart from "a socket".
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const UniqueFd socket(pair[0]), peer(pair[1]);
    DescriptorPipe pipe;
    const struct {
        const char* what;
        int handle;
        LineChoice keyword;
        LineChoice::Kind line;
        std::int32_t baudRate;
    } cases[] = {
        {"an open socket", socket.Get(), {}, Kind::Socket, 38400},
        {"a pipe", pipe.Read.Get(), {}, Kind::SerialPort, 1},
        {"a descriptor not open", 999, {}, Kind::SerialPort, 1},
        {"STDIO over the socket", socket.Get(), Keyword(Kind::Stdio), Kind::Stdio, 38400},
    };
    for (const auto& c : cases) {
        // A new door for each case, as the count of opened lines would otherwise carry over.
        TestDoor door;
        LineRequest request;
        request.Choice = c.keyword;
        request.ByKeyword = c.keyword.Given();
        Place("DOOR32.SYS", Door32({{1, "0"}, {2, std::to_string(c.handle)}, {3, "0"}}));
        door.s.DropFileKind = "DOOR32";
        door.s.DropFilePath = path;
        door.door.LogPath = path + ".log";
        // The log has the same path in each round; a message left by the first case would be found
        // again in the later ones.
        std::filesystem::remove(door.door.LogPath);
        ASSERT_FALSE(door.Run([&] { ReadDropFile(door.door, request); })) << c.what;
        EXPECT_EQ(door.s.BaudRate, c.baudRate) << c.what;
        const bool told = ReadWholeFile(door.door.LogPath)
                              .value_or("")
                              .find("says local but hands over socket") != std::string::npos;
        EXPECT_EQ(told, c.line == Kind::Socket) << c.what;
        EXPECT_EQ(door.os.Line(1).opens, c.baudRate == 1 ? 0 : 1) << c.what;
        if (c.baudRate == 1) continue;
        EXPECT_EQ(door.os.chosenLine.Line, c.line) << c.what;
        if (c.line == Kind::Socket) {
            EXPECT_EQ(door.os.chosenLine.SocketFd, c.handle) << c.what;
        }
    }
}

TEST_F(Door32Test, EmulationGivesTheGraphicsMode) {
    const struct {
        std::string emulation;
        // Values 0 to 2 pass through as they are; 3 and an empty line give 0, and 4 gives 1.
        float graphics;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 0}, {"4", 1}, {"", 0}};
    for (const auto& c : cases) {
        Place("DOOR32.SYS", Door32({{1, "0"}, {10, c.emulation}}));
        ASSERT_FALSE(Read("DOOR32"));
        EXPECT_EQ(s.GraphicsMode, c.graphics) << c.emulation;
    }
}

// WWIV writes the seconds left on line 9, and says WWIV on line 4: its
// callers would get sixty times their time. The keywords force either
// reading, whatever the board.
TEST_F(Door32Test, LineNineIsInSecondsWhereTheBoardWritesSeconds) {
    const struct {
        const char* software;
        std::string line9, keywords;
        float minutes;
    } cases[] = {
        {"WWIV 5.9", "2700", "", 45},
        {"wwiv", "2759", "", 45},  // whole minutes: never more than the board gave
        {"  WWIV", "59", "", 0},   // under a minute: the time is up
        {"Mystic BBS 1.12", "45", "", 45},
        {"Synchronet 3.22", "45", "", 45},
        {"WWIV 5.9", "45", " TIMELEFT=MINUTES", 45},
        {"Mystic BBS 1.12", "2700", " timeleft=seconds", 45},
    };
    for (const auto& c : cases) {
        TestDoor door;
        Place("DOOR32.SYS", Door32({{1, "0"}, {4, c.software}, {9, c.line9}}));
        // The configuration's first line is the drop file's path, so Place has to run before this
        // to set it.
        dir.WriteFile("door.cfg", path + "\r\nTest Board\r\nSam\r\nSysop\r\n");
        const std::string config = dir.Path("door.cfg").string();
        ASSERT_FALSE(door.Run([&] { OpenDoor(door.door, config + " DOOR32" + c.keywords); }))
            << c.software << c.keywords;
        EXPECT_EQ(door.s.MinutesAllowed, c.minutes) << c.software << c.keywords;
        EXPECT_EQ(door.s.SessionDeadline, 12 * 60 + c.minutes) << c.software << c.keywords;
    }
}

TEST_F(Door32Test, IsNotWrittenBack) {
    const std::string file = Door32({{1, "0"}});
    ReadAs("DOOR32", "DOOR32.SYS", file);
    // The session is changed after the read, yet the file must keep its bytes exactly.
    s.TimeCredit = 5;
    WriteBack();
    EXPECT_EQ(Bytes(), file);
}

TEST_F(Door32Test, OpenDoorTakesTheKindFromTheNameOrTheKeyword) {
    const struct {
        std::string name, keywords;
    } cases[] = {{"DOOR32.SYS", ""}, {"drop.txt", " DOOR32"}, {"DOOR.SYS", " door32"}};
    for (const auto& c : cases) {
        TestDoor door;
        Place(c.name, Door32({{1, "0"}}));
        dir.WriteFile("door.cfg", path + "\r\nTest Board\r\nSam\r\nSysop\r\n");
        const std::string config = dir.Path("door.cfg").string();
        ASSERT_FALSE(door.Run([&] { OpenDoor(door.door, config + c.keywords); })) << c.name;
        EXPECT_EQ(door.s.DropFileKind, "DOOR32") << c.name;
        EXPECT_EQ(door.s.UserName, "John Smith") << c.name;
    }
}

}  // namespace
}  // namespace kit::testing
