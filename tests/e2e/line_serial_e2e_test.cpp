// The demo door on a serial port (DEVICE=), with a pty standing in for the
// port and its modem: the board holds the port open, the door takes it for
// the call and gives it back as it found it.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>

#include <gtest/gtest.h>

#include "tests/e2e/line_board.h"
#include "tests/support/fd_stream.h"
#include "tests/support/pipe_process.h"

namespace kit::testing {
namespace {

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

TEST(SerialLine, ACallOnAPortGivenByItsDevice) {
    UniqueFd master = CheckFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), "posix_openpt");
    CheckCall(::grantpt(master.Get()), "grantpt");
    CheckCall(::unlockpt(master.Get()), "unlockpt");
    const std::string device = ::ptsname(master.Get());
    const UniqueFd port = CheckFd(::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC), device);
    termios found{};
    CheckCall(::tcgetattr(port.Get(), &found), "tcgetattr");
    FdStream modem(std::move(master));

    LineBoard board;
    PipeProcess door(board.Door({"DEVICE=" + device}));
    const std::optional<std::string> greeting = modem.ReadUntil("Your word");
    ASSERT_TRUE(greeting) << modem.Buffered() << door.ErrorOutput(milliseconds(0));
    EXPECT_NE(greeting->find("Hello Jane, welcome to Test Board!"), std::string::npos);

    ASSERT_TRUE(modem.Write("hello\r"));
    const std::optional<std::string> rest = modem.ReadUntil("Returning you to Test Board");
    ASSERT_TRUE(rest) << modem.Buffered();
    // The door's echo and its answer; the port itself echoes nothing.
    EXPECT_NE(rest->find("You typed hello"), std::string::npos) << *rest;
    EXPECT_EQ(Count(*rest, "hello"), 2u) << *rest;
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(board.DropFileGivenBack());

    // Back as the board left it, save that closing never hangs up.
    termios after{};
    CheckCall(::tcgetattr(port.Get(), &after), "tcgetattr");
    EXPECT_EQ(after.c_iflag, found.c_iflag);
    EXPECT_EQ(after.c_oflag, found.c_oflag);
    EXPECT_EQ(after.c_lflag, found.c_lflag);
    EXPECT_EQ(after.c_cflag, found.c_cflag & ~HUPCL);
    EXPECT_EQ(::cfgetospeed(&after), ::cfgetospeed(&found));
}

TEST(SerialLine, APortThatCannotBeOpenedEndsTheStart) {
    LineBoard board;
    PipeProcess door(board.Door({"DEVICE=/nonexistent/ttyS9"}));
    EXPECT_NE(door.ErrorOutput().find("-9 opening comm port"), std::string::npos);
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(2));
    EXPECT_FALSE(board.Busy());
}

}  // namespace
}  // namespace kit::testing
