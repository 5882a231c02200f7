// Another user of the machine tries to stand in for a door's console
// socket: listening first in a console directory all may write to, or with
// its socket put where the board's own user keeps them. Neither the door
// nor doorconsole deals with it; each says why. Run as root, the impostor
// runs as nobody through setpriv.

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/e2e/line_board.h"
#include "tests/support/pipe_process.h"
#include "tests/support/unix_socket.h"

namespace kit::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDoorConsole = std::string(DOORKIT_BIN_DIR) + "/doorconsole";
constexpr const char* kPython = "/usr/bin/python3";
constexpr fs::perms kReadableByAll = fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec;

// Listens at the path as nobody, says it listens, then greets every console
// that connects as a door would, telling the test of each one.
const char* const kImpostor = R"(
import os, socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
os.chmod(sys.argv[1], 0o777)
s.listen(4)
print("listening", flush=True)
while True:
    c, _ = s.accept()
    print("connected", flush=True)
    c.sendall(b"+Attached to node 1.\n\x1b[2Jtype your password")
)";

Command AsNobody(std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    return {.Argv = std::move(argv)};
}

// The impostor at work; skips the test where it cannot be made.
class Impostor {
public:
    explicit Impostor(const fs::path& socket)
        : process_(AsNobody({kPython, "-c", kImpostor, socket.string()})) {
        listening_ = process_.ReadUntil("listening\n").has_value();
    }
    bool Listening() const { return listening_; }
    // True when some console connected to it.
    bool Reached() {
        process_.Read(milliseconds(200));
        return process_.Buffered().find("connected") != std::string::npos;
    }

private:
    PipeProcess process_;
    bool listening_ = false;
};

class ConsoleImpostor : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "only root can run an impostor as another user";
        PipeProcess probe(AsNobody({kPython, "-c", "pass"}));
        if (probe.WaitExit() != ExitStatus::Exited(0))
            GTEST_SKIP() << "nobody cannot run " << kPython << " through setpriv here";
        // The board's directory open to all for reading, as a board's is.
        fs::permissions(board.dir.Path(), kReadableByAll);
    }

    // A console directory in the board with the given owner and mode.
    std::string Consoles(fs::perms mode, uid_t owner = 0) {
        const fs::path dir = board.dir.Path("Consoles");
        fs::create_directory(dir);
        fs::permissions(dir, mode);
        EXPECT_EQ(::chown(dir.c_str(), owner, owner), 0);
        return dir.string();
    }

    LineBoard board;
};

// The door on standard I/O with its console offered in `dir`: it tells the
// operator why not on standard error and in its log, and serves its caller
// all the same.
void ExpectTheDoorRunsWithoutItsConsole(const LineBoard& board, const std::string& dir,
                                        const std::string& why) {
    PipeProcess door(board.Door({"STDIO", "CONSOLE=" + dir}));
    ASSERT_TRUE(door.ReadUntil("Your word")) << door.Buffered();
    ASSERT_TRUE(door.Write("hello\r"));
    ASSERT_TRUE(door.ReadUntil("You typed hello")) << door.Buffered();
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    const std::string told = "No console socket for node 1 in " + dir + " ( " + why + " )";
    EXPECT_EQ(door.ErrorOutput(), told + "\n");
    const std::optional<std::string> log = board.dir.ReadFile("kitdemo.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find(told), std::string::npos) << *log;
}

TEST_F(ConsoleImpostor, ListeningFirstWhereAllMayWriteIsRefusedByBoth) {
    const std::string dir = Consoles(fs::perms::all | fs::perms::sticky_bit);
    Impostor impostor(fs::path(dir) / "node1.sock");
    ASSERT_TRUE(impostor.Listening());

    ExpectTheDoorRunsWithoutItsConsole(board, dir, "other users may write to " + dir);

    PipeProcess console({.Argv = {kDoorConsole, dir, "1"}});
    EXPECT_EQ(console.WaitExit(), ExitStatus::Exited(1));
    EXPECT_EQ(console.ErrorOutput(), "doorconsole: Not attaching to node 1 (" + dir +
                                         "/node1.sock): other users may write to " + dir + ".\n");
    EXPECT_FALSE(impostor.Reached());
}

TEST_F(ConsoleImpostor, ADirectoryOfAnotherUserIsNotTheDoorsToOffer) {
    const std::string dir = Consoles(kReadableByAll, 65534);
    ExpectTheDoorRunsWithoutItsConsole(board, dir,
                                       dir + " belongs to uid 65534, not to the door's uid 0");
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(dir) / "node1.sock")));
}

// The impostor's socket where the board's user keeps its consoles (moved
// there, as one made while the directory was still open would be):
// doorconsole asks who listens and goes no further.
TEST_F(ConsoleImpostor, ASocketOfAnotherUserIsRefusedByDoorconsole) {
    const fs::path own = board.dir.Path("nobodys");
    fs::create_directory(own);
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
    Impostor impostor(own / "node1.sock");
    ASSERT_TRUE(impostor.Listening());
    const std::string dir = Consoles(kReadableByAll);
    fs::rename(own / "node1.sock", fs::path(dir) / "node1.sock");

    PipeProcess console({.Argv = {kDoorConsole, dir, "1"}});
    EXPECT_EQ(console.WaitExit(), ExitStatus::Exited(1));
    EXPECT_EQ(console.ErrorOutput(), "doorconsole: Refused node 1 (" + dir +
                                         "/node1.sock): it listens as uid 65534, but " + dir +
                                         " belongs to uid 0.\n");
    EXPECT_EQ(console.ReadAll(), "");
}

// A listener of the right user that is no door: doorconsole waits a few
// seconds for a greeting, and shows a refusal only as plain text.
TEST(DoorconsoleGreeting, ASilentListenerIsGivenUpOnAndARefusalShownAsText) {
    const struct {
        const char* name;
        const char* says;  // nothing: never answers
        const char* shown;
    } cases[] = {
        {"silent", nullptr,
         "No greeting from node 1 (DIR/node1.sock) in time; not a door's console."},
        {"hostile", "-\x1b]0;owned\x07\x1b[2Jgo away\n", "\\x1b]0;owned\\x07\\x1b[2Jgo away"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Path("node1.sock").string();
        const UniqueFd listening = ListenUnix(path);
        std::thread door;
        if (c.says != nullptr) {
            door = std::thread([&] {
                const UniqueFd peer(::accept(listening.Get(), nullptr, nullptr));
                WriteAll(peer.Get(), c.says);
                char byte;
                (void)!::read(peer.Get(), &byte, 1);  // until the console goes
            });
        }
        PipeProcess console({.Argv = {kDoorConsole, dir.Path().string(), "1"}});
        EXPECT_EQ(console.WaitExit(), ExitStatus::Exited(1)) << c.name;
        std::string shown = c.shown;
        if (const std::size_t at = shown.find("DIR"); at != std::string::npos)
            shown.replace(at, 3, dir.Path().string());
        EXPECT_EQ(console.ErrorOutput(), "doorconsole: " + shown + "\n") << c.name;
        EXPECT_EQ(console.ReadAll(), "") << c.name;
        if (door.joinable()) door.join();
    }
}

}  // namespace
}  // namespace kit::testing
