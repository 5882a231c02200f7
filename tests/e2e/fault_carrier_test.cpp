// The caller hangs up at every kind of point of a call, on a socket and on
// STDIO: the door ends through its carrier-loss exit (exit code 0), gives
// DOOR.SYS back, removes its busy file and leaves every data file whole.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/e2e/door_call.h"
#include "tests/support/door_clock.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

// Long enough for the pager's page question.
std::string LongStory() {
    std::string story;
    for (int i = 1; i <= 100; ++i)
        story += "The thread runs on, line " + std::to_string(i) + ".\r\n";
    return story;
}

// Larger than what a pipe and a loopback socket hold between them.
std::string HugeHelp() {
    std::string help;
    while (help.size() < (16u << 20))
        help += "Help for the peg game, a long line of it.\r\n";
    return help;
}

// Two players who are not the caller, in the file of the clock's month.
std::string KvDat(const DoorClock& clock) {
    return kv::testing::FileBytes(kv::testing::HeaderBytes(0, clock.Month(), "NONE"),
                                  {{"ANN SMITH", clock.Date(-9), 0, 3, 3, 100, 80, 80},
                                   {"BOB JONES", clock.Date(-8), 0, 2, 2, 50, 40, 40}});
}

void PrepareBoard(const TempDir& board, const DoorClock& clock) {
    board.WriteFile("yl/data/yarns.txt", LongStory());
    board.WriteFile("kv/data/kv.dat", KvDat(clock));
}

const std::vector<Step> kFtToTheComposer = {
    {"(Enter = Exit)", "1\r"},  {"Use Your Alias?", "\r"}, {" 1: ", "jane doe\r"}, {" 2: ", "\r"},
    {"  1: ", "Hello Jane,\r"}, {"  2: ", "half a li"},    {"half a li", ""}};

struct DropPoint {
    const char* What;
    std::string Door;
    std::vector<Step> Steps;
    std::function<void(const TempDir&, const DoorClock&)> Prepare = PrepareBoard;
};

const DropPoint kPoints[] = {
    {"YlAtItsMenu", "yl", {{"(Enter = Exit)", ""}}},
    {"YlInsideThePager",
     "yl",
     {{"(Enter = Exit)", "1\r"}, {"more...[Y]es, (n)o, (c)ontinuous", ""}}},
    {"YlInTheComposer",
     "yl",
     {{"(Enter = Exit)", "2\r"},
      {"You may enter up to 12 lines.", "half a li"},
      {"half a li", ""}}},
    {"FtAtItsMenu", "ft", {{"(Enter = Exit)", ""}}},
    {"FtInTheComposer", "ft", kFtToTheComposer},
    {"KvAtItsMenu", "kv", {{"Your Choice [Enter = Quit] ( )?", ""}}},
    {"KvInAGame",
     "kv",
     {{"Your Choice [Enter = Quit] ( )?", "1"},
      {"..00..01..02..", kv::testing::JumpKeys(kv::testing::FirstJumps(6))}}},
    {"KvDuringOutput",
     "kv",
     {{"Your Choice [Enter = Quit] ( )?", "2"}, {"Help for the peg game", ""}},
     [](const TempDir& board, const DoorClock& clock) {
         PrepareBoard(board, clock);
         board.WriteFile("kv/data/kv.hlp", HugeHelp());
     }},
};

// Every file of the board's data directories with its bytes.
std::map<std::string, std::string> DataFiles(const TempDir& board) {
    std::map<std::string, std::string> files;
    for (const char* door : {"yl", "ft", "kv"}) {
        for (const auto& entry : std::filesystem::directory_iterator(board.Path(door) / "data")) {
            const std::string name = std::filesystem::relative(entry.path(), board.Path()).string();
            files[name] = *board.ReadFile(name);
        }
    }
    return files;
}

class CarrierLost : public ::testing::TestWithParam<std::tuple<DropPoint, LineKind>> {};

TEST_P(CarrierLost, EndsTheCallAndLeavesTheFilesWhole) {
    // Named, not bound: clang 14 cannot capture a structured binding.
    const DropPoint& point = std::get<0>(GetParam());
    const LineKind kind = std::get<1>(GetParam());
    std::map<std::string, std::string> before;
    const DoorClock clock;
    DoorCall call(
        point.Door, kind,
        [&](const TempDir& board) {
            point.Prepare(board, clock);
            before = DataFiles(board);
        },
        [&](Command& command) { clock.Put(command); });
    ASSERT_TRUE(call.Follow(point.Steps)) << call.Failed();
    const bool busy = std::filesystem::exists(call.Board().Path("yl/data/ylbusy.net"));
    EXPECT_EQ(busy, point.Door == "yl");

    call.Line().HangUp();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(DoorSysGivenBack(call.Board())) << *call.Board().ReadFile("DOOR.SYS");
    EXPECT_FALSE(std::filesystem::exists(call.Board().Path("yl/data/ylbusy.net")));
    std::map<std::string, std::string> after = DataFiles(call.Board());
    // Made at the start of every call of ft: its counters, whole.
    if (point.Door == "ft") {
        EXPECT_EQ(after["ft/data/ft.dat"].substr(10), "\r\n 0 \r\n");
        after.erase("ft/data/ft.dat");
    }
    // The door's log tells the sysop how the call ended.
    const std::string log = point.Door + "/data/" + point.Door + ".log";
    EXPECT_NE(after[log].find(" end carrier lost, "), std::string::npos) << after[log];
    after.erase(log);
    // A kv that found a new month at its start closed the old one.
    if (!clock.InOneMonth()) {
        before.erase("kv/data/kv.dat");
        after.erase("kv/data/kv.dat");
    }
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Points, CarrierLost,
                         ::testing::Combine(::testing::ValuesIn(kPoints),
                                            ::testing::Values(LineKind::Socket, LineKind::Pipes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).What) +
                                    (std::get<1>(info.param) == LineKind::Socket ? "OnASocket"
                                                                                 : "OnStdio");
                         });

// A chat needs the sysop at the door's console: the door runs on a terminal
// of its own, the caller on a socket.
TEST(CarrierLost, InAChatEndsTheCall) {
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    const DoorClock clock;
    PrepareBoard(board.Dir(), clock);
    SocketPairPeer caller = SocketPairPeer::Tcp();
    Command command =
        board.DoorCommand(BuiltProgram("kv"), "kv/kv.cfg", LineKind::Socket, DropFile::DoorSys);
    clock.Put(command);
    command.Inherited = {{caller.ChildFd(), 3}};
    TerminalSession console(command);
    caller.CloseChildEnd();

    ASSERT_TRUE(console.WaitForText("Your Choice [Enter = Quit]")) << console.Dump();
    console.Send(keys::Function(10));
    ASSERT_TRUE(console.WaitForText("Sysop started chat at")) << console.Dump();
    caller.Close();
    EXPECT_EQ(console.WaitForExit(), ExitStatus::Exited(0)) << console.Dump();
    EXPECT_TRUE(console.Screen().Contains("Carrier Dropped...")) << console.Dump();
    EXPECT_TRUE(DoorSysGivenBack(board.Dir()));
    if (clock.InOneMonth()) {
        EXPECT_EQ(board.Dir().ReadFile("kv/data/kv.dat"), KvDat(clock));
    }
}

}  // namespace
}  // namespace kit::testing
