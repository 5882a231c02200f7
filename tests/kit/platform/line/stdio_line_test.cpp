#include "kit/platform/line/stdio_line.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/signal_watch.h"
#include "tests/support/descriptor_pipe.h"

namespace kit {
namespace {

constexpr int kPatienceMs = 10000;

using Pipe = testing::DescriptorPipe;

std::string ReadWhenReady(LineDevice& line) {
    // poll reports a hang-up even though only POLLIN is asked for, so an ended input returns at
    // once as an empty string.
    pollfd watch{line.Fd(), POLLIN, 0};
    ::poll(&watch, 1, kPatienceMs);
    std::array<char, 256> bytes;
    return std::string(bytes.data(), line.Read(bytes));
}

std::string ReadFd(int fd) {
    std::array<char, 256> bytes;
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    // A failed read gives -1, which as a length would turn into a huge unsigned number.
    return std::string(bytes.data(), n > 0 ? n : 0);
}

TEST(StdioLine, CarriesBytesOnPipesUntilTheInputEnds) {
    Pipe in, out;
    CallerTerminal terminal;
    StdioLine line(in.Read.Get(), out.Write.Get(), terminal);
    line.Open({});
    ASSERT_TRUE(WriteAll(in.Write.Get(), std::string_view("hi\r\0", 4)));
    EXPECT_EQ(ReadWhenReady(line), std::string("hi\r\0", 4));
    EXPECT_EQ(line.Write("there"), 5u);
    EXPECT_EQ(ReadFd(out.Read.Get()), "there");

    in.Write = UniqueFd();
    EXPECT_TRUE(line.Modem().CarrierDetect);
    EXPECT_EQ(ReadWhenReady(line), "");
    EXPECT_FALSE(line.Modem().CarrierDetect);
}

TEST(StdioLine, NobodyReadingIsCarrierLoss) {
    const SignalWatch signals;  // SIGPIPE ignored, as in every door
    Pipe in, out;
    CallerTerminal terminal;
    StdioLine line(in.Read.Get(), out.Write.Get(), terminal);
    line.Open({});
    out.Read = UniqueFd();
    EXPECT_EQ(line.Write("hello"), 0u);
    EXPECT_FALSE(line.Modem().CarrierDetect);
}

// The board may share the descriptors: their mode is never changed, and a
// full pipe takes what fits without the door waiting.
TEST(StdioLine, NeverWaitsAndLeavesTheDescriptorsAlone) {
    Pipe in, out;
    CallerTerminal terminal;
    StdioLine line(in.Read.Get(), out.Write.Get(), terminal);
    line.Open({});
    EXPECT_EQ(::fcntl(in.Read.Get(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(::fcntl(out.Write.Get(), F_GETFL) & O_NONBLOCK, 0);

    std::array<char, 16> bytes;
    EXPECT_EQ(line.Read(bytes), 0u);
    const std::string block(64 * 1024, 'x');
    std::size_t taken = 0;
    for (int i = 0; i < 100 && (taken = line.Write(block)) == block.size(); ++i) {
    }
    EXPECT_LT(taken, block.size());
    EXPECT_TRUE(line.Modem().CarrierDetect);
}

TEST(StdioLine, ASocketGetsItsModeBack) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const UniqueFd board(ends[0]), door(ends[1]);
    const int found = ::fcntl(door.Get(), F_GETFL);
    {
        CallerTerminal terminal;
        StdioLine line(door.Get(), door.Get(), terminal);
        line.Open({});
        std::array<char, 16> bytes;
        EXPECT_EQ(line.Read(bytes), 0u);  // no wait
        EXPECT_TRUE(line.Modem().CarrierDetect);
        line.Restore();
        EXPECT_EQ(::fcntl(door.Get(), F_GETFL), found);
        line.Open({});
    }
    EXPECT_EQ(::fcntl(door.Get(), F_GETFL), found);
}

// A pty as the board hands it over: cooked and echoing. Only the door may
// echo while it runs, and no byte of the caller's is a signal until the
// door lets the terminal go, as the program ends: past the line's closing.
TEST(StdioLine, RawOnATerminalUntilTheProgramLetsItGo) {
    const UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_EQ(::grantpt(master.Get()), 0);
    ASSERT_EQ(::unlockpt(master.Get()), 0);
    const UniqueFd terminal(::open(::ptsname(master.Get()), O_RDWR | O_NOCTTY | O_CLOEXEC));
    termios found{};
    ASSERT_EQ(::tcgetattr(terminal.Get(), &found), 0);
    ASSERT_NE(found.c_lflag & ECHO, 0u);

    const auto lflag = [&] {
        termios mode{};
        ::tcgetattr(terminal.Get(), &mode);
        return mode.c_lflag;
    };
    CallerTerminal held;
    {
        StdioLine line(terminal.Get(), terminal.Get(), held);
        line.Open({});
        EXPECT_EQ(lflag() & (ECHO | ICANON | ISIG), 0u);
        ASSERT_EQ(::write(master.Get(), "k\r", 2), 2);
        EXPECT_EQ(ReadWhenReady(line), "k\r");
        line.Restore();
        EXPECT_EQ(lflag() & (ECHO | ICANON | ISIG), 0u);
        line.Open({});
        EXPECT_EQ(lflag() & ECHO, 0u);
    }
    EXPECT_EQ(lflag() & (ECHO | ICANON | ISIG), 0u);

    // Typed after the door stopped reading: dropped, not left for the board.
    ASSERT_EQ(::write(master.Get(), "\x03q", 2), 2);
    pollfd typed{terminal.Get(), POLLIN, 0};
    ASSERT_EQ(::poll(&typed, 1, 10'000), 1);
    held.PutBack();
    EXPECT_EQ(lflag(), found.c_lflag);
    int waiting = -1;
    ASSERT_EQ(::ioctl(terminal.Get(), FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 0);
}

}  // namespace
}  // namespace kit
