// Yarnloom on drop files as Linux boards write them: names in small letters
// and a modem's connect rate the UART table lacks, on STDIO. The door
// reaches its menu, and the board gets its file back as the writer of its
// kind gives it, every other byte as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/door_call.h"

namespace kit::testing {
namespace {

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The board's own lines after the ones a writer rewrites, with the line
// ends they came with.
const std::string kBoardsOwn = "board line one\nboard line two\r\n";

struct BoardFile {
    const char* what;
    std::string name;
    std::string bytes;
    std::vector<std::string> givenBack;
    // Lines (from 0) holding the minutes left, times `perMinute`: a minute
    // may turn while the door runs.
    std::vector<std::size_t> timeLines;
    std::vector<int> perMinute;
    int minutes;
    friend void PrintTo(const BoardFile& c, std::ostream* os) { *os << c.what; }
};

// A Linux board's DOOR.SYS: numbers without blanks, as it wrote them, from
// a modem at a rate the UART table lacks.
const std::vector<std::string> kDoorSysLines = [] {
    std::vector<std::string> lines = SampleDoorSysLines();
    lines[1] = "28800";
    return lines;
}();

const BoardFile kDoorSys{
    "door.sys at 28800",
    "door.sys",
    CrLf(kDoorSysLines) + kBoardsOwn,
    kDoorSysLines,
    {17, 18},
    {60, 1},
    998,
};

const BoardFile kCallInfo{
    "callinfo.bbs",
    "callinfo.bbs",
    CrLf({"FRANK BOYD", "3",           "Bench City",  "10",     "60",  "COLOR", "SECRET", "5",
          "0",          "12:00",       "line eleven", "1",      "0",   "0",     "99999",  "0",
          "555-0100",   kDropFileDate, "EXPERT",      "Z",      "t21", "1",     "25",     "0",
          "0",          "0",           "8",           "REMOTE", "COM1"}) +
        kBoardsOwn,
    {"FRANK BOYD",
     " 3 ",
     Pad("Bench City", 24),
     " 10 ",
     "",
     "COLOR",
     Pad("SECRET", 12),
     " 5 ",
     " 0 ",
     "12:00",
     "line eleven",
     Pad("1", 50),
     " 0 ",
     " 0 ",
     " 99999 ",
     " 0 ",
     Pad("555-0100", 13),
     Pad(kDropFileDate, 20),
     "EXPERT",
     Pad("Z", 5),
     Pad("t21", 10),
     " 1 ",
     " 25 ",
     " 0 ",
     " 0 ",
     " 0 ",
     " 8",
     "REMOTE",
     "COM1",
     "board line one",
     "board line two"},
    {4},
    {1},
    60,
};

// What the writer gives back when `left` minutes are left.
std::string GivenBack(const BoardFile& c, int left) {
    std::vector<std::string> lines = c.givenBack;
    // DOOR.SYS gives its numbers back as the board wrote them, without
    // blanks, and keeps the board's lines after 31 as they were;
    // CALLINFO.BBS pads its numbers and gives each line back with CR LF.
    const bool doorSys = c.name == "door.sys";
    for (std::size_t i = 0; i < c.timeLines.size(); ++i) {
        const std::string number = std::to_string(left * c.perMinute[i]);
        lines[c.timeLines[i]] = doorSys ? number : " " + number + " ";
    }
    return doorSys ? CrLf(lines) + kBoardsOwn : CrLf(lines);
}

class BoardFileCall : public ::testing::TestWithParam<BoardFile> {};

TEST_P(BoardFileCall, ReachesTheMenuAndGivesTheFileBack) {
    const BoardFile& c = GetParam();
    std::string story;
    DoorCall call(
        "yl", LineKind::Pipes,
        [&](const TempDir& board) {
            board.WriteFile("node1/" + c.name, c.bytes);
            std::string config = *board.ReadFile("yl/yl.cfg");
            config.replace(0, config.find("\r\n"), "node1/" + c.name);
            board.WriteFile("yl/node1.cfg", config);
            story = *board.ReadFile("yl/data/yarns.txt");
        },
        [](Command& command) {
            command.Argv = {command.Argv[0], "yl/node1.cfg", "STDIO"};
        });

    ASSERT_TRUE(call.Follow(
        {{"Selection (Enter = Exit)", "\r"}, {"Returning you to Lantern Hill BBS", ""}}))
        << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));

    const std::string back = *call.Board().ReadFile("node1/" + c.name);
    EXPECT_TRUE(back == GivenBack(c, c.minutes) || back == GivenBack(c, c.minutes - 1)) << back;
    EXPECT_EQ(call.Board().ReadFile("yl/data/yarns.txt"), story);
}

INSTANTIATE_TEST_SUITE_P(SmallLetters, BoardFileCall, ::testing::Values(kDoorSys, kCallInfo),
                         [](const auto& info) {
                             return info.index == 0 ? "DoorSys28800" : "CallInfo";
                         });

}  // namespace
}  // namespace kit::testing
