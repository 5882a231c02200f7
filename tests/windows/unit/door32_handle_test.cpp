// The caller's socket handed over as a number, as a Windows board hands it
// on DOOR32.SYS's line 2 (or SOCKET=): the door runs in this process on a
// socket the test made, whose other end plays the caller. Under Wine a
// socket handle inherited by another program is no socket there; the path
// from the number to the line is the same either way.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "include/doorkit/kit.h"
#include "kit/platform/system_platform.h"
#include "tests/support/temp_dir.h"

namespace kit {
namespace {

// A connected pair on loopback: the door's end and the caller's.
struct SocketPair {
    SocketPair() {
        WSADATA data{};
        ::WSAStartup(MAKEWORD(2, 2), &data);
        const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 1);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        Caller = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        ::connect(Caller, reinterpret_cast<sockaddr*>(&address), sizeof address);
        Door = ::accept(listener, nullptr, nullptr);
        ::closesocket(listener);
    }
    ~SocketPair() {
        ::closesocket(Door);
        if (Caller != INVALID_SOCKET) ::closesocket(Caller);
    }
    // Everything the door sent, once its end is shut.
    std::string ReceivedByCaller() {
        ::shutdown(Door, SD_SEND);
        std::string bytes;
        char chunk[4096];
        for (int got; (got = ::recv(Caller, chunk, sizeof chunk, 0)) > 0;)
            bytes.append(chunk, static_cast<std::size_t>(got));
        return bytes;
    }
    std::string Handle() const { return std::to_string(static_cast<unsigned>(Door)); }

    SOCKET Door = INVALID_SOCKET;
    SOCKET Caller = INVALID_SOCKET;
};

void GreetAndClose(Door& door, std::string_view commandTail) {
    ConfigFile config = OpenDoor(door, commandTail);
    CloseConfig(config);
    door.Session.DoorName = "Greeter";
    DoorPrint(door, "Hello @FIRST@, from handle land.", 0, 1, 14);
    CloseDoor(door);
}

void WaitForAKey(Door& door, std::string_view commandTail) {
    ConfigFile config = OpenDoor(door, commandTail);
    CloseConfig(config);
    DoorGetKey(door, "A key? ", 0, 0, 14);
    CloseDoor(door);
}

class Door32Handle : public ::testing::Test {
protected:
    Door32Handle() {
        board_.WriteFile("door.cfg",
                         board_.Path("DOOR32.SYS").string() + "\r\nTest BBS\r\nSys\r\nOp\r\n");
        board_.WriteFile("DOOR32.SYS", "2\r\n" + pair_.Handle() +
                                           "\r\n38400\r\nWinBoard\r\n7\r\nJohn Doe\r\nJohnny\r\n"
                                           "10\r\n60\r\n1\r\n1\r\n");
    }
    int Run(DoorProgram program, const std::string& keywords = "") {
        const std::unique_ptr<Platform> platform =
            SystemPlatform(ConsoleChoice::Headless, std::nullopt);
        const std::string tail = board_.Path("door.cfg").string() +
                                 " LOG=" + board_.Path("door.log").string() + keywords;
        return RunDoor(*platform, {"greeter", "Greeter", "1.0", 0, ""}, tail, program);
    }

    SocketPair pair_;
    testing::TempDir board_;
};

TEST_F(Door32Handle, TheSocketOnLineTwoIsTheCallersLine) {
    EXPECT_EQ(Run(GreetAndClose), 0);

    const std::string received = pair_.ReceivedByCaller();
    EXPECT_NE(received.find("Hello John, from handle land."), std::string::npos) << received;
    // The board's socket stays the board's, open.
    int type = 0;
    int size = sizeof type;
    EXPECT_EQ(::getsockopt(pair_.Door, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size),
              0);
}

TEST_F(Door32Handle, SocketNamesTheHandleAsAKeyword) {
    board_.WriteFile("DOOR32.SYS",
                     "0\r\n0\r\n38400\r\nWinBoard\r\n7\r\nJohn Doe\r\nJohnny\r\n"
                     "10\r\n60\r\n1\r\n1\r\n");

    EXPECT_EQ(Run(GreetAndClose, " SOCKET=" + pair_.Handle()), 0);

    EXPECT_NE(pair_.ReceivedByCaller().find("Hello John"), std::string::npos);
}

TEST_F(Door32Handle, ACallerWhoHangsUpEndsTheCall) {
    ::closesocket(pair_.Caller);
    pair_.Caller = INVALID_SOCKET;

    EXPECT_EQ(Run(WaitForAKey), 0);

    const std::optional<std::string> log = board_.ReadFile("door.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("end carrier lost"), std::string::npos) << *log;
}

TEST_F(Door32Handle, AHandleThatIsNoSocketIsToldAndEndsTheStart) {
    board_.WriteFile("DOOR32.SYS",
                     "2\r\n77777\r\n38400\r\nWinBoard\r\n7\r\nJohn Doe\r\nJohnny\r\n"
                     "10\r\n60\r\n1\r\n1\r\n");

    EXPECT_EQ(Run(GreetAndClose), 2);

    const std::optional<std::string> log = board_.ReadFile("door.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("handle 77777 is not a socket of this program"), std::string::npos) << *log;
}

}  // namespace
}  // namespace kit
