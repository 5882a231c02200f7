// The demo door connecting back to a server the board opened (CONNECT=),
// on loopback TCP and on a local socket.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <gtest/gtest.h>

#include <cstring>

#include "tests/e2e/line_board.h"
#include "tests/support/fd_stream.h"
#include "tests/support/pipe_process.h"
#include "tests/support/unix_socket.h"

namespace kit::testing {
namespace {

using namespace std::string_literals;

// The board's end: a listening socket and the name the door is given.
struct Listener {
    UniqueFd Fd;
    std::string Target;
};

Listener ListenOnLoopback(bool withHost) {
    UniqueFd fd = CheckFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    CheckCall(::bind(fd.Get(), generic, length), "bind");
    CheckCall(::listen(fd.Get(), 1), "listen");
    CheckCall(::getsockname(fd.Get(), generic, &length), "getsockname");
    const std::string port = std::to_string(ntohs(address.sin_port));
    return {std::move(fd), withHost ? "127.0.0.1:" + port : port};
}

Listener ListenLocally(const std::string& path) {
    return {ListenUnix(path), path};
}

// The door's connection, once it comes.
FdStream Accept(const Listener& listener) {
    pollfd watch{listener.Fd.Get(), POLLIN, 0};
    CheckCall(::poll(&watch, 1, static_cast<int>(kE2eTimeout.count())), "poll");
    return FdStream(UniqueFd(::accept4(listener.Fd.Get(), nullptr, nullptr, SOCK_CLOEXEC)));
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
    return "";
}

class ConnectLine : public ::testing::TestWithParam<Target> {};

TEST_P(ConnectLine, TheDoorCallsTheBoardBack) {
    LineBoard board;
    const Listener listener = GetParam() == Target::LocalSocket
                                  ? ListenLocally(board.dir.Path("node1.sock").string())
                                  : ListenOnLoopback(GetParam() == Target::HostAndPort);
    PipeProcess door(board.Door({"CONNECT=" + listener.Target}));
    FdStream caller = Accept(listener);

    ASSERT_TRUE(caller.ReadUntil("Your word")) << caller.Buffered() << door.ErrorOutput();
    ASSERT_TRUE(caller.Write("hi\xff\xff\r\0"s));
    const std::optional<std::string> rest = caller.ReadUntil("Returning you to Test Board");
    ASSERT_TRUE(rest) << caller.Buffered();
    EXPECT_NE(rest->find("You typed hi\xff\xff"s), std::string::npos) << *rest;
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(board.DropFileGivenBack());
    // The goodbye reaches the caller whole, then the door's socket closes.
    EXPECT_NE(caller.ReadAll().find("Please wait"), std::string::npos);
    EXPECT_TRUE(caller.Ended());
}

INSTANTIATE_TEST_SUITE_P(Targets, ConnectLine,
                         ::testing::Values(Target::Port, Target::HostAndPort, Target::LocalSocket),
                         NameOf);

TEST(ConnectLine, NobodyListeningEndsTheStart) {
    LineBoard board;
    PipeProcess door(board.Door({"CONNECT=" + board.dir.Path("nobody.sock").string()}));
    EXPECT_NE(door.ErrorOutput().find("-9 opening comm port"), std::string::npos);
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(2));
}

}  // namespace
}  // namespace kit::testing
