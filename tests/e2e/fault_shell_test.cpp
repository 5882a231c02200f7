// The call ends while the sysop is in the shell (F5 at doorconsole): the
// board hangs up (SIGHUP, SIGTERM) or the caller's line goes. The door hangs
// the shell's process group up, puts the screen back and ends as on any
// carrier loss at once: busy file, screen save and console socket removed,
// the drop file given back.

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/e2e/line_board.h"
#include "tests/support/pipe_process.h"
#include "tests/support/terminal_session.h"
#include "tests/support/xterm_keys.h"

namespace kit::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDoorConsole = std::string(DOORKIT_BIN_DIR) + "/doorconsole";
// Far less than the board's wait before SIGKILL, and well past the door's
// second.
constexpr milliseconds kGone{3000};

// The sysop's shell: a job of its own in the background and the shell
// itself, each noting the hang-up that reaches it, and nothing that ends
// by itself. The shell says it is there once the job listens.
constexpr const char* kShell = R"(#!/bin/sh
(trap 'echo hup > job-hung-up; exit 1' HUP; : > job-listens; while :; do sleep 0.1; done) &
trap 'echo hup > shell-hung-up; exit 1' HUP
while [ ! -e job-listens ]; do sleep 0.01; done
echo in the shell
while :; do sleep 0.1; done
)";

// A job hung up with its shell notes it in its own time, after the door
// has gone.
bool NotedInTime(const TempDir& dir, const char* name) {
    const Deadline deadline(kE2eTimeout);
    while (!dir.ReadFile(name)) {
        if (deadline.Passed()) return false;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

struct CallEnd {
    const char* Name;
    std::function<void(PipeProcess&)> End;
};

class ShellCallEnds : public ::testing::TestWithParam<CallEnd> {};

TEST_P(ShellCallEnds, HangsTheShellUpAndEndsTheDoorAtOnce) {
    LineBoard board;
    fs::create_directory(board.dir.Path("consoles"));
    fs::permissions(board.dir.Path("consoles"), fs::perms::owner_all);
    board.dir.WriteFile("shell.sh", kShell);
    fs::permissions(board.dir.Path("shell.sh"), fs::perms::owner_all);
    const fs::path socket = board.dir.Path("consoles/node1.sock");

    Command command = board.Door({"STDIO", "CONSOLE=" + board.dir.Path("consoles").string()});
    command.Environment = {{"SHELL", board.dir.Path("shell.sh").string()}};
    PipeProcess door(command);
    ASSERT_TRUE(door.ReadUntil("Your word")) << door.Buffered();
    TerminalSession console({.Argv = {kDoorConsole, board.dir.Path("consoles").string(), "1"}});
    ASSERT_TRUE(console.WaitForText("Your word")) << console.Dump();
    console.Send(keys::Function(5));
    ASSERT_TRUE(console.WaitForText("in the shell")) << console.Dump();
    ASSERT_TRUE(door.ReadUntil("Sysop has exited to DOS, please wait...")) << door.Buffered();
    ASSERT_TRUE(fs::exists(board.dir.Path("GW40.BSV")));

    GetParam().End(door);
    EXPECT_EQ(door.WaitExit(kGone), ExitStatus::Exited(0));
    EXPECT_TRUE(board.dir.ReadFile("shell-hung-up").has_value());
    EXPECT_TRUE(NotedInTime(board.dir, "job-hung-up"));
    EXPECT_FALSE(board.Busy());
    EXPECT_FALSE(fs::exists(board.dir.Path("GW40.BSV")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(socket)));
    EXPECT_TRUE(board.DropFileGivenBack());
    EXPECT_EQ(console.WaitForExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(console.Screen().Contains("doorconsole: the door of node 1 closed the console."))
        << console.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ShellCallEnds,
    ::testing::Values(CallEnd{"Sighup", [](PipeProcess& door) { door.Kill(SIGHUP); }},
                      CallEnd{"Sigterm", [](PipeProcess& door) { door.Kill(SIGTERM); }},
                      CallEnd{"CallerHangsUp", [](PipeProcess& door) { door.CloseInput(); }}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace kit::testing
