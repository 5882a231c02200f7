// The demo door on standard input and output (STDIO), as boards that run
// doors on pipes or on a pty of their own do: nothing goes to standard
// error, only the door echoes, and a pty gets its settings back.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>

#include <gtest/gtest.h>

#include "tests/e2e/line_board.h"
#include "tests/support/pipe_process.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

using namespace std::string_literals;

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

termios ModeOf(const std::string& device) {
    const UniqueFd fd = CheckFd(::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC), device);
    termios mode{};
    CheckCall(::tcgetattr(fd.Get(), &mode), "tcgetattr");
    return mode;
}

// What a pty is set to when nobody has touched it.
termios FreshPtyMode() {
    const UniqueFd master = CheckFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), "posix_openpt");
    CheckCall(::grantpt(master.Get()), "grantpt");
    CheckCall(::unlockpt(master.Get()), "unlockpt");
    return ModeOf(::ptsname(master.Get()));
}

TEST(StdioLine, ACallOnPipes) {
    LineBoard board;
    PipeProcess door(board.Door({"STDIO"}));
    const std::optional<std::string> greeting = door.ReadUntil("Your word");
    ASSERT_TRUE(greeting) << door.Buffered();
    EXPECT_NE(greeting->find("Hello Jane, welcome to Test Board!"), std::string::npos);
    EXPECT_TRUE(board.Busy());

    ASSERT_TRUE(door.Write("hello\r\n"));
    const std::optional<std::string> rest = door.ReadUntil("Returning you to Test Board");
    ASSERT_TRUE(rest) << door.Buffered();
    EXPECT_NE(rest->find("You typed hello"), std::string::npos) << *rest;
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_EQ(door.ErrorOutput(), "");
    EXPECT_FALSE(board.Busy());
    EXPECT_TRUE(board.DropFileGivenBack());
}

TEST(StdioLine, TheEndOfInputIsCarrierLoss) {
    LineBoard board;
    PipeProcess door(board.Door({"STDIO"}));
    ASSERT_TRUE(door.ReadUntil("Your word")) << door.Buffered();
    ASSERT_TRUE(board.Busy());
    door.CloseInput();

    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(board.Busy());
    EXPECT_TRUE(board.DropFileGivenBack());
    EXPECT_EQ(door.ErrorOutput(), "");
}

// Standard error is the pipe of standard output: the operator's copy of a
// start-up failure must not land in what the caller sees. The caller is
// told on the line, once, in its own line ends.
TEST(StdioLine, AStartUpFailureReachesTheCallerOnceAndOnlyOnTheLine) {
    LineBoard board;
    Command command = board.Door({"STDIO"});
    command.Argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", kDemo, "missing.cfg", "STDIO"};
    PipeProcess door(command);
    EXPECT_EQ(door.ReadAll(), "Configuration file ( missing.cfg ) not found!\r\nLooked for " +
                                  board.dir.Path("missing.cfg").string() + "\r\n");
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(2));
}

TEST(StdioLine, ACallOnAPty) {
    const termios fresh = FreshPtyMode();
    LineBoard board;
    TerminalSession term(board.Door({"STDIO"}));
    const std::string device = ::ptsname(term.Process().MasterFd());

    ASSERT_TRUE(term.WaitForText("Your word")) << term.Dump();
    EXPECT_TRUE(term.Screen().Contains("Hello Jane, welcome to Test Board!")) << term.Dump();
    term.Send("hello\r");
    ASSERT_TRUE(term.WaitForText("You typed hello")) << term.Dump();
    // Shown once by the door as typed, once in its answer: the pty echoes
    // nothing of its own.
    EXPECT_EQ(Count(term.Received(), "hello"), 2u) << term.Dump();
    ASSERT_TRUE(term.WaitForText("Returning you to Test Board")) << term.Dump();
    EXPECT_EQ(term.WaitForExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(board.DropFileGivenBack());

    const termios after = ModeOf(device);
    EXPECT_EQ(after.c_iflag, fresh.c_iflag);
    EXPECT_EQ(after.c_oflag, fresh.c_oflag);
    EXPECT_EQ(after.c_lflag, fresh.c_lflag);
    EXPECT_EQ(after.c_cflag, fresh.c_cflag);
}

}  // namespace
}  // namespace kit::testing
