// The demo door connecting back to a server the board opened (CONNECT=),
// on loopback TCP and on a local socket.

#include <gtest/gtest.h>

#include "tests/e2e/line_board.h"
#include "tests/support/board_listener.h"
#include "tests/support/fd_stream.h"
#include "tests/support/pipe_process.h"
#include "tests/support/unix_socket.h"

namespace kit::testing {
namespace {

using namespace std::string_literals;

// The path serves twice, as the address to listen on and as the target the door is given.
BoardListener ListenLocally(const std::string& path) {
    return {ListenUnix(path), path};
}

enum class Target { Port, HostAndPort, LocalSocket };

std::string NameOf(const ::testing::TestParamInfo<Target>& info) {
    switch (info.param) {
        case Target::Port:
            return "Port";
        case Target::HostAndPort:
            return "HostAndPort";
        case Target::LocalSocket:
            return "LocalSocket";
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return "";
}

class ConnectLine : public ::testing::TestWithParam<Target> {};

TEST_P(ConnectLine, TheDoorCallsTheBoardBack) {
    LineBoard board;
    BoardListener listener = GetParam() == Target::LocalSocket
                                 ? ListenLocally(board.dir.Path("node1.sock").string())
                                 : ListenOnLoopback();
    if (GetParam() == Target::HostAndPort) listener.Target = "127.0.0.1:" + listener.Target;
    PipeProcess door(board.Door({"CONNECT=" + listener.Target}));
    FdStream caller = AcceptDoor(listener);

    ASSERT_TRUE(caller.ReadUntil("Your word")) << caller.Buffered() << door.ErrorOutput();
    // The s suffix keeps the final NUL, which a plain literal would lose. The caller sends six
    // bytes: h, i, a 255 doubled as telnet wants, then Enter as CR NUL.
    ASSERT_TRUE(caller.Write("hi\xff\xff\r\0"s));
    const std::optional<std::string> rest = caller.ReadUntil("Returning you to Test Board");
    ASSERT_TRUE(rest) << caller.Buffered();
    // The door takes the pair as one 255 and doubles it again in its answer.
    EXPECT_NE(rest->find("You typed hi\xff\xff"s), std::string::npos) << *rest;
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(board.DropFileGivenBack());
    // The goodbye reaches the caller whole, then the door's socket closes.
    EXPECT_NE(caller.ReadAll().find("Please wait"), std::string::npos);
    EXPECT_TRUE(caller.Ended());
}

// NameOf supplies the last part of names such as
// Targets/ConnectLine.TheDoorCallsTheBoardBack/Port.
INSTANTIATE_TEST_SUITE_P(Targets, ConnectLine,
                         ::testing::Values(Target::Port, Target::HostAndPort, Target::LocalSocket),
                         NameOf);

TEST(ConnectLine, NobodyListeningEndsTheStart) {
    LineBoard board;
    // Nothing creates this socket in the scratch directory, so the connection has nobody to reach.
    PipeProcess door(board.Door({"CONNECT=" + board.dir.Path("nobody.sock").string()}));
    EXPECT_NE(door.ErrorOutput().find("-9 opening comm port"), std::string::npos);
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(2));
}

}  // namespace
}  // namespace kit::testing
