// tools/try-telnet, the sysop's test aid: a real telnet client on a pty
// calls the door it serves on a loopback port.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

namespace fs = std::filesystem;

// A port nobody listens on now, as the kernel picks one.
int FreeLoopbackPort() {
    const UniqueFd probe = CheckFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    CheckCall(::bind(probe.Get(), generic, length), "bind");
    CheckCall(::getsockname(probe.Get(), generic, &length), "getsockname");
    return ntohs(address.sin_port);
}

bool Listening(int port) {
    const UniqueFd probe = CheckFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return ::connect(probe.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

TEST(TryTelnet, ServesADoorToATelnetClient) {
    // A build directory of the test's own, so that the board it lays out
    // goes with the test.
    TempDir build;
    fs::create_directory_symlink(DOORKIT_BIN_DIR, build.Path("bin"));
    const std::string port = std::to_string(FreeLoopbackPort());
    PipeProcess server({.Argv = {std::string(DOORKIT_SOURCE_DIR) + "/tools/try-telnet",
                                 build.Path().string(), "yl", port}});
    ASSERT_TRUE(server.ReadUntil("Listening: telnet 127.0.0.1 " + port)) << server.Buffered();

    TerminalSession telnet({.Argv = {"telnet", "127.0.0.1", port}});
    ASSERT_TRUE(telnet.WaitForText("Selection (Enter = Exit)")) << telnet.Dump();
    EXPECT_TRUE(telnet.Screen().Contains("[3]  Exit to BBS")) << telnet.Dump();
    EXPECT_TRUE(server.ReadUntil("A call from 127.0.0.1:")) << server.Buffered();
    const std::optional<std::string> dropFile = build.ReadFile("telnet-board/node1/DOOR32.SYS");
    ASSERT_TRUE(dropFile);
    EXPECT_TRUE(dropFile->starts_with("2\r\n3\r\n")) << "a telnet socket, descriptor 3";

    telnet.Send("3\r");
    ASSERT_TRUE(telnet.WaitForText("Connection closed by foreign host.")) << telnet.Dump();
    EXPECT_TRUE(telnet.WaitForExit());
    EXPECT_FALSE(fs::exists(build.Path("telnet-board/node1")));

    server.Kill(SIGTERM);
    EXPECT_EQ(server.WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(Listening(std::stoi(port)));
}

}  // namespace
}  // namespace kit::testing
