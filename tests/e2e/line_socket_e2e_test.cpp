// The demo door on a socket the board hands over (SOCKET=3), as telnet
// boards run doors: the caller's telnet program on the other end.

#include <gtest/gtest.h>

#include "tests/e2e/line_board.h"
#include "tests/support/pipe_process.h"
#include "tests/support/socket_pair_peer.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

using namespace std::string_literals;

TEST(SocketLine, SpeaksTelnetWithTheCallersProgram) {
    LineBoard board(30);
    SocketPairPeer caller = SocketPairPeer::Tcp();
    PipeProcess door(board.Door({"SOCKET=3"}, {{caller.ChildFd(), 3}}));
    caller.CloseChildEnd();

    const std::optional<std::string> greeting = caller.ReadUntil("ontinous? ");
    ASSERT_TRUE(greeting) << caller.Buffered();
    EXPECT_NE(greeting->find("Hello Jane, welcome to Test Board!"), std::string::npos);
    EXPECT_TRUE(board.Busy());
    // The window size the board asked for arrives late, then Enter as CR LF.
    ASSERT_TRUE(caller.Write("\xff\xfb\x1f\xff\xfa\x1f\x00\x50\x00\x19\xff\xf0\r\n"s));
    const std::optional<std::string> prompt = caller.ReadUntil("Your word");
    ASSERT_TRUE(prompt) << caller.Buffered();

    // A request of the caller's own in the middle of the word, a 255, and
    // Enter as CR NUL.
    ASSERT_TRUE(
        caller.Write("a\xff\xfd\x05"
                     "b\xff\xff"
                     "c\r\0"s));
    const std::optional<std::string> rest = caller.ReadUntil("Returning you to Test Board");
    ASSERT_TRUE(rest) << caller.Buffered();
    // The LF of CR LF was no key, the request no part of the word, and the
    // 255 goes back doubled.
    EXPECT_NE(rest->find("You typed ab\xff\xff"
                         "c"s),
              std::string::npos)
        << *rest;
    EXPECT_NE(rest->find("\xff\xfc\x05"s), std::string::npos) << "DO 5 is refused";
    const std::string all = *greeting + *prompt + *rest;
    EXPECT_EQ(all.find("\xff\xfe\x1f"s), std::string::npos) << "the board agreed on NAWS";
    EXPECT_EQ(all.find("\xff\xfd"s), std::string::npos) << "the door asks for nothing";
    EXPECT_EQ(all.find("\xff\xfb"s), std::string::npos) << "the door offers nothing";

    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(board.Busy());
    EXPECT_TRUE(board.DropFileGivenBack());
    EXPECT_EQ(door.ErrorOutput(), "");
}

TEST(SocketLine, TheSysopsConsoleShowsTheCallerFromTheDropFile) {
    LineBoard board;
    SocketPairPeer caller = SocketPairPeer::Unix();
    // The door's own terminal is the sysop's console; the caller is on the socket.
    TerminalSession console(board.Door({"SOCKET=3", "RAW"}, {{caller.ChildFd(), 3}}));
    caller.CloseChildEnd();

    ASSERT_TRUE(caller.ReadUntil("Your word")) << caller.Buffered();
    ASSERT_TRUE(console.WaitForText("(38400) JANE DOE")) << console.Dump();
    EXPECT_EQ(console.Screen().Row(24).substr(0, 19), "1  (38400) JANE DOE") << console.Dump();
    EXPECT_NE(console.Screen().Row(25).find("Kitdemo 1.0"), std::string::npos) << console.Dump();
    EXPECT_TRUE(console.Screen().Contains("Hello Jane, welcome to Test Board!")) << console.Dump();

    ASSERT_TRUE(caller.Write("bye\r"));
    ASSERT_TRUE(caller.ReadUntil("Returning you to Test Board")) << caller.Buffered();
    EXPECT_EQ(console.WaitForExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(board.DropFileGivenBack());
}

TEST(SocketLine, RawLeavesTelnetToTheBoard) {
    LineBoard board;
    SocketPairPeer caller = SocketPairPeer::Unix();
    PipeProcess door(board.Door({"SOCKET=3", "RAW"}, {{caller.ChildFd(), 3}}));
    caller.CloseChildEnd();

    ASSERT_TRUE(caller.ReadUntil("Your word")) << caller.Buffered();
    ASSERT_TRUE(
        caller.Write("\xff"
                     "z\r"s));
    const std::optional<std::string> rest = caller.ReadUntil("Returning you to Test Board");
    ASSERT_TRUE(rest) << caller.Buffered();
    EXPECT_NE(rest->find("You typed \xff"
                         "z"s),
              std::string::npos)
        << *rest;
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
}

TEST(SocketLine, TheCallerHangingUpEndsTheDoorThroughCarrierLoss) {
    LineBoard board;
    SocketPairPeer caller = SocketPairPeer::Tcp();
    PipeProcess door(board.Door({"SOCKET=3"}, {{caller.ChildFd(), 3}}));
    caller.CloseChildEnd();

    ASSERT_TRUE(caller.ReadUntil("Your word")) << caller.Buffered();
    ASSERT_TRUE(board.Busy());
    caller.Close();

    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(board.Busy());
    EXPECT_TRUE(board.DropFileGivenBack());
}

TEST(SocketLine, ADescriptorThatIsNoSocketIsNoPort) {
    LineBoard board;
    PipeProcess door(board.Door({"SOCKET=7"}));
    EXPECT_NE(door.ErrorOutput().find("-9 opening comm port"), std::string::npos);
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(2));
    EXPECT_FALSE(board.Busy());
}

}  // namespace
}  // namespace kit::testing
