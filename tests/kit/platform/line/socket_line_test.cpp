#include "kit/platform/line/socket_line.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/socket_pair_peer.h"

namespace kit {
namespace {

using namespace std::string_literals;
using testing::SocketPairPeer;

constexpr int kPatienceMs = 10000;

// What the door reads once the line has something, or at its end.
std::string ReadWhenReady(LineDevice& line) {
    pollfd watch{line.Fd(), POLLIN, 0};
    ::poll(&watch, 1, kPatienceMs);
    std::array<char, 1024> bytes;
    return std::string(bytes.data(), line.Read(bytes));
}

int NoDelay(int fd) {
    int value = -1;
    socklen_t size = sizeof value;
    ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, &size);
    return value;
}

TEST(SocketLine, SpeaksTelnetWithTheCaller) {
    SocketPairPeer caller = SocketPairPeer::Unix();
    SocketLine line(caller.ChildFd(), Telnet::Spoken);
    line.Open({});

    ASSERT_TRUE(caller.Write("y\xff\xfd\x01\xff\xff\r\n"s));
    EXPECT_EQ(ReadWhenReady(line), "y\xff\r\n"s);
    EXPECT_EQ(line.Write("\xdb\xff"s), 2u);
    EXPECT_EQ(caller.ReadUntil("\xff\xff"s), "\xdb\xff\xff"s);
}

// A caller sending nothing but telnet commands, fast: one read's worth at a
// time, the rest left on the socket for the next look.
TEST(SocketLine, CommandsThatBringNoDataAreReadOneReadAtATime) {
    SocketPairPeer caller = SocketPairPeer::Unix();
    SocketLine line(caller.ChildFd(), Telnet::Spoken);
    line.Open({});

    std::string nops;
    for (int i = 0; i < 8192; ++i)
        nops += "\xff\xf1";
    ASSERT_TRUE(caller.Write(nops + "k"));
    EXPECT_EQ(ReadWhenReady(line), "");
    pollfd watch{line.Fd(), POLLIN, 0};
    EXPECT_EQ(::poll(&watch, 1, 0), 1);
}

TEST(SocketLine, RawPassesEveryByte) {
    SocketPairPeer caller = SocketPairPeer::Unix();
    SocketLine line(caller.ChildFd(), Telnet::Raw);
    line.Open({});

    ASSERT_TRUE(caller.Write("\xff\xfd\x01"s));
    EXPECT_EQ(ReadWhenReady(line), "\xff\xfd\x01"s);
    EXPECT_EQ(line.Write("\xff"s), 1u);
    EXPECT_EQ(caller.ReadUntil("\xff"s), "\xff"s);
}

TEST(SocketLine, TheCallerClosingIsCarrierLoss) {
    SocketPairPeer caller = SocketPairPeer::Unix();
    SocketLine line(caller.ChildFd(), Telnet::Spoken);
    line.Open({});
    ASSERT_TRUE(caller.Write("bye"));
    caller.Close();

    EXPECT_EQ(ReadWhenReady(line), "bye");
    EXPECT_TRUE(line.Modem().CarrierDetect);
    EXPECT_EQ(ReadWhenReady(line), "");
    EXPECT_FALSE(line.Modem().CarrierDetect);
    EXPECT_EQ(line.Write("anyone?"), 0u);
}

TEST(SocketLine, WritingToAClosedConnectionIsCarrierLoss) {
    SocketPairPeer caller = SocketPairPeer::Unix();
    SocketLine line(caller.ChildFd(), Telnet::Raw);
    line.Open({});
    caller.Close();
    EXPECT_EQ(line.Write("hello"), 0u);  // EPIPE, without a SIGPIPE
    EXPECT_FALSE(line.Modem().CarrierDetect);
}

TEST(SocketLine, AFullSocketTakesWhatFitsAndNeverWaits) {
    SocketPairPeer caller = SocketPairPeer::Unix();
    SocketLine line(caller.ChildFd(), Telnet::Spoken);
    line.Open({});
    const std::string block(64 * 1024, 'x');
    std::size_t taken = 0;
    for (int i = 0; i < 1000 && (taken = line.Write(block)) == block.size(); ++i) {
    }
    EXPECT_LT(taken, block.size());
    EXPECT_TRUE(line.Modem().CarrierDetect);
}

// The board gets its socket back as it gave it: same mode, still open, and
// TCP_NODELAY and close-on-exec (no shell of the sysop's holds the call)
// only while the door ran.
TEST(SocketLine, LeavesTheBoardsSocketAsItCame) {
    SocketPairPeer caller = SocketPairPeer::Tcp();
    const int fd = caller.ChildFd();
    ASSERT_EQ(::fcntl(fd, F_SETFD, 0), 0);  // inherited from the board
    const int flags = ::fcntl(fd, F_GETFL);
    const int descriptorFlags = ::fcntl(fd, F_GETFD);
    ASSERT_EQ(NoDelay(fd), 0);
    {
        SocketLine line(fd, Telnet::Spoken);
        line.Open({});
        line.Open({});  // opened again: what the first found stays
        EXPECT_EQ(NoDelay(fd), 1);
        EXPECT_EQ(::fcntl(fd, F_GETFD), FD_CLOEXEC);
        EXPECT_EQ(line.Write("hi"), 2u);
        line.Restore();
        EXPECT_EQ(NoDelay(fd), 0);
        EXPECT_EQ(::fcntl(fd, F_GETFD), 0);
        line.Open({});
    }
    EXPECT_EQ(NoDelay(fd), 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL), flags);
    EXPECT_EQ(::fcntl(fd, F_GETFD), descriptorFlags);
    // Never shut down: the connection still carries bytes both ways.
    EXPECT_EQ(::send(fd, "!", 1, MSG_NOSIGNAL), 1);
    EXPECT_EQ(caller.ReadUntil("hi!"), "hi!");
    ASSERT_TRUE(caller.Write("back"));
    pollfd watch{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&watch, 1, kPatienceMs), 1);
}

TEST(SocketLine, ClosesASocketOfItsOwn) {
    SocketPairPeer caller = SocketPairPeer::Unix();
    { SocketLine line(UniqueFd(::dup(caller.ChildFd())), Telnet::Raw); }
    caller.CloseChildEnd();
    EXPECT_EQ(caller.ReadAll(), "");
    EXPECT_TRUE(caller.Ended());
}

}  // namespace
}  // namespace kit
