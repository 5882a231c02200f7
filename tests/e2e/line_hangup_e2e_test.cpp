// The board hanging up on a door that waits for a key: the door leaves
// through its carrier-loss exit, so the busy file goes and the drop file is
// given back, whichever way the hang-up comes.

#include <signal.h>

#include <gtest/gtest.h>

#include "tests/e2e/line_board.h"
#include "tests/support/pipe_process.h"
#include "tests/support/socket_pair_peer.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

enum class Hangup { Sighup, Sigterm, PtyClosed };

std::string NameOf(const ::testing::TestParamInfo<Hangup>& info) {
    switch (info.param) {
        case Hangup::Sighup:
            return "Sighup";
        case Hangup::Sigterm:
            return "Sigterm";
        case Hangup::PtyClosed:
            return "PtyClosed";
    }
    return "";
}

class BoardHangsUp : public ::testing::TestWithParam<Hangup> {};

TEST_P(BoardHangsUp, DuringAKeyWaitOnAPty) {
    LineBoard board;
    TerminalSession term(board.Door({"STDIO"}));
    ASSERT_TRUE(term.WaitForText("Your word")) << term.Dump();
    ASSERT_TRUE(board.Busy());

    switch (GetParam()) {
        case Hangup::Sighup:
            term.Process().Kill(SIGHUP);
            break;
        case Hangup::Sigterm:
            term.Process().Kill(SIGTERM);
            break;
        case Hangup::PtyClosed:
            term.Process().HangUp();
            break;
    }
    EXPECT_EQ(term.Process().WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(board.Busy());
    EXPECT_TRUE(board.DropFileGivenBack());
}

INSTANTIATE_TEST_SUITE_P(LineHangup, BoardHangsUp,
                         ::testing::Values(Hangup::Sighup, Hangup::Sigterm, Hangup::PtyClosed),
                         NameOf);

// A line that never runs dry (a caller's flood, a stream the board left
// running), of bytes the door takes as keys or, on a UTF-8 line, of bytes
// that make no character: the door still shows its screen and ends when the
// board hangs up.
TEST(LineHangup, SigtermWhileTheLineFloodsTheDoor) {
    // Standard input that brings bytes as fast as they are read, the door
    // started in the shell's place so that the signal reaches it.
    const struct {
        const char* stream;
        std::vector<std::string> keywords;
    } floods[] = {
        {"exec \"$@\" < /dev/zero", {"STDIO"}},
        {"mkfifo flood && { tr '\\0' '\\200' < /dev/zero > flood & } && exec \"$@\" < flood",
         {"STDIO", "UTF8"}},
    };
    for (const auto& flood : floods) {
        LineBoard board;
        Command command = board.Door(flood.keywords);
        command.Argv.insert(command.Argv.begin(), {"/bin/sh", "-c", flood.stream, "sh"});
        PipeProcess door(command);
        ASSERT_TRUE(door.ReadUntil("Screen line 1")) << flood.stream << door.Buffered();
        door.Kill(SIGTERM);
        EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0)) << flood.stream;
        EXPECT_FALSE(board.Busy()) << flood.stream;
        EXPECT_TRUE(board.DropFileGivenBack()) << flood.stream;
    }
}

// A board that starts the door with standard input closed gives it no
// caller: the door ends as on a lost carrier, rather than take the first
// file it opens for the caller's line and wait on it.
TEST(LineHangup, StandardInputClosedAtTheStart) {
    LineBoard board;
    Command command = board.Door({"STDIO"});
    command.Argv.insert(command.Argv.begin(), {"/bin/sh", "-c", "exec \"$@\" <&-", "sh"});
    PipeProcess door(command);
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(board.Busy());
    EXPECT_TRUE(board.DropFileGivenBack());
}

TEST(LineHangup, SighupWhileTheCallerIsStillOnTheSocket) {
    LineBoard board;
    SocketPairPeer caller = SocketPairPeer::Tcp();
    PipeProcess door(board.Door({"SOCKET=3"}, {{caller.ChildFd(), 3}}));
    caller.CloseChildEnd();
    ASSERT_TRUE(caller.ReadUntil("Your word")) << caller.Buffered();

    door.Kill(SIGHUP);
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(board.Busy());
    EXPECT_TRUE(board.DropFileGivenBack());
    EXPECT_EQ(door.ErrorOutput(), "");
}

}  // namespace
}  // namespace kit::testing
