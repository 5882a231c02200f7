// tools/try-telnet, the sysop's test aid: a real telnet client on a pty
// calls the door it serves on a loopback port.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "tests/support/deadline.h"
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

const std::string kTryTelnet = std::string(DOORKIT_SOURCE_DIR) + "/tools/try-telnet";

// tools/try-telnet serving one of the kit's doors from a build directory of
// the test's own, so that the board it lays out goes with the test; or any
// door program with its configuration, started in `workDir`.
class TryTelnetServer {
public:
    explicit TryTelnetServer(const std::string& door, std::vector<std::string> keywords = {})
        : port_(std::to_string(FreeLoopbackPort())) {
        fs::create_directory_symlink(DOORKIT_BIN_DIR, build_.Path("bin"));
        Command command{.Argv = {kTryTelnet, build_.Path().string(), door, port_}};
        command.Argv.insert(command.Argv.end(), keywords.begin(), keywords.end());
        server_ = std::make_unique<PipeProcess>(command);
    }
    TryTelnetServer(const std::string& program, const std::string& config, const fs::path& workDir)
        : port_(std::to_string(FreeLoopbackPort())) {
        server_ = std::make_unique<PipeProcess>(
            Command{.Argv = {kTryTelnet, program, config, port_}, .WorkDir = workDir.string()});
    }
    ~TryTelnetServer() {
        if (!stopped_) Stop();
    }

    // Ctrl-C, as the sysop stops it; how it ended.
    std::optional<ExitStatus> Stop() {
        stopped_ = true;
        server_->Kill(SIGTERM);
        return server_->WaitExit();
    }

    bool Listening() {
        return server_->ReadUntil("Listening: telnet 127.0.0.1 " + port_).has_value();
    }
    std::string Output() const { return server_->Buffered(); }
    PipeProcess& Process() { return *server_; }
    const TempDir& Build() const { return build_; }
    int Port() const { return std::stoi(port_); }
    // The `telnet` client calling it.
    Command Client() const { return {.Argv = {"telnet", "127.0.0.1", port_}}; }

private:
    TempDir build_;
    std::string port_;
    std::unique_ptr<PipeProcess> server_;
    bool stopped_ = false;
};

TEST(TryTelnet, ServesADoorToATelnetClient) {
    TryTelnetServer server("yl");
    ASSERT_TRUE(server.Listening()) << server.Output();

    TerminalSession telnet(server.Client());
    ASSERT_TRUE(telnet.WaitForText("Selection (Enter = Exit)")) << telnet.Dump();
    EXPECT_TRUE(telnet.Screen().Contains("[3]  Exit to BBS")) << telnet.Dump();
    EXPECT_TRUE(server.Process().ReadUntil("A call from 127.0.0.1:")) << server.Output();
    const std::optional<std::string> dropFile =
        server.Build().ReadFile("telnet-board/node1/DOOR32.SYS");
    ASSERT_TRUE(dropFile);
    EXPECT_TRUE(dropFile->starts_with("2\r\n3\r\n")) << "a telnet socket, descriptor 3";

    telnet.Send("3\r");
    ASSERT_TRUE(telnet.WaitForText("Connection closed by foreign host.")) << telnet.Dump();
    EXPECT_TRUE(telnet.WaitForExit());
    EXPECT_FALSE(fs::exists(server.Build().Path("telnet-board/node1")));

    EXPECT_EQ(server.Stop(), ExitStatus::Exited(0));
    EXPECT_FALSE(Listening(server.Port()));
}

// Any door program with its configuration, from the directory it is run in:
// the configuration's own lines hold, line 1 becomes each node's DOOR32.SYS.
TEST(TryTelnet, ServesAnyDoorWithItsConfiguration) {
    TempDir board;
    board.WriteFile("demo.cfg", "OURS.SYS\r\nTry Board\r\nSam\r\nSysop\r\nscreen.txt\r\nBye.\r\n");
    board.WriteFile("screen.txt", "A screen of the board's own\r\n");
    TryTelnetServer server(std::string(DOORKIT_BIN_DIR) + "/kit_demo", "demo.cfg", board.Path());
    ASSERT_TRUE(server.Listening()) << server.Output();

    TerminalSession telnet(server.Client());
    ASSERT_TRUE(telnet.WaitForText("Your word")) << telnet.Dump();
    EXPECT_TRUE(telnet.Screen().Contains("Hello Guest, welcome to Try Board!")) << telnet.Dump();
    EXPECT_TRUE(telnet.Screen().Contains("A screen of the board's own")) << telnet.Dump();
    telnet.Send("hi\r");
    ASSERT_TRUE(telnet.WaitForText("Connection closed by foreign host.")) << telnet.Dump();
    EXPECT_TRUE(telnet.WaitForExit());
    EXPECT_FALSE(fs::exists(board.Path("OURS.SYS")));
    EXPECT_EQ(server.Stop(), ExitStatus::Exited(0));
}

TEST(TryTelnet, RefusesAProgramOrConfigurationThatIsNotThere) {
    TempDir board;
    board.WriteFile("demo.cfg", "OURS.SYS\r\n");
    const struct {
        std::string program, config, told;
    } cases[] = {
        {"./no-such-door", "demo.cfg", "No door program './no-such-door'"},
        {std::string(DOORKIT_BIN_DIR) + "/kit_demo", "missing.cfg", "No configuration file"},
    };
    for (const auto& c : cases) {
        PipeProcess run(
            {.Argv = {kTryTelnet, c.program, c.config}, .WorkDir = board.Path().string()});
        run.CloseInput();
        EXPECT_NE(run.ErrorOutput().find(c.told), std::string::npos) << c.program;
        EXPECT_EQ(run.WaitExit(), ExitStatus::Exited(2)) << c.program;
    }
}

constexpr int kAnsiRed = 1;

// The background of the hole at grid row and column (1 to 7) of KV's board.
std::optional<int> HoleBackground(const VtScreen& screen, int row, int column) {
    return screen.Cell(2 + 2 * row, 24 + 4 * column).Background;
}

// Paints what comes until the hole shows the cursor; false on timeout.
bool CursorReaches(TerminalSession& telnet, int row, int column) {
    const Deadline deadline(kE2eTimeout);
    while (HoleBackground(telnet.Screen(), row, column) != kAnsiRed) {
        if (deadline.Passed()) return false;
        telnet.WaitForText("\x01 never shown", milliseconds(50));
    }
    return true;
}

// The client is in character mode with the door's echo at once: one cursor
// key, with no Enter after it, moves KV's cursor.
TEST(TryTelnet, OneKeyWithoutEnterMovesKvsCursor) {
    TryTelnetServer server("kv", {"UTF8"});
    ASSERT_TRUE(server.Listening()) << server.Output();
    TerminalSession telnet(server.Client());
    ASSERT_TRUE(telnet.WaitForText("Your Choice [Enter = Quit] ( )?")) << telnet.Dump();
    EXPECT_FALSE(telnet.Screen().Contains("This door needs")) << "the window is 80x25";
    telnet.Send("1");
    ASSERT_TRUE(telnet.WaitForText("..00..01..02..")) << telnet.Dump();
    ASSERT_TRUE(CursorReaches(telnet, 4, 4)) << telnet.Dump();

    telnet.Send(std::string(keys::kUp));
    EXPECT_TRUE(CursorReaches(telnet, 3, 4)) << telnet.Dump();
    telnet.Send("8");
    EXPECT_TRUE(CursorReaches(telnet, 2, 4)) << telnet.Dump();
    EXPECT_FALSE(telnet.Screen().Contains("^[")) << "the client echoed the key itself";
}

TEST(TryTelnet, ACallerWithASmallWindowIsToldAtStart) {
    TryTelnetServer server("yl");
    ASSERT_TRUE(server.Listening()) << server.Output();
    TerminalSession telnet(server.Client(), {.Rows = 20, .Columns = 70});
    EXPECT_TRUE(telnet.WaitForText("This door needs an 80x25 screen; yours is 70x20."))
        << telnet.Dump();
    EXPECT_TRUE(telnet.WaitForText("Selection (Enter = Exit)")) << telnet.Dump();
}

}  // namespace
}  // namespace kit::testing
