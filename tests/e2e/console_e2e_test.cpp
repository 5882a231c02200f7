// The sysop's console attached to a door that runs headless on standard
// I/O: doorconsole on a pty of its own, read through the terminal emulator,
// the caller on the door's pipes.

#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/e2e/line_board.h"
#include "tests/support/pipe_process.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDoorConsole = std::string(DOORKIT_BIN_DIR) + "/doorconsole";
constexpr const char* kYourWord = "Your word";

// The line tests' board (node 1), its door on standard I/O offering its
// console in a directory whose name has capitals.
class ConsoleBoard : public LineBoard {
public:
    ConsoleBoard() { fs::create_directory(ConsoleDir()); }

    std::string ConsoleDir() const { return dir.Path("Consoles").string(); }
    fs::path Socket() const { return dir.Path("Consoles/node1.sock"); }
    Command Door() const { return LineBoard::Door({"STDIO", "CONSOLE=" + ConsoleDir()}); }
    Command Console() const { return {.Argv = {kDoorConsole, ConsoleDir(), "1"}}; }
};

bool SocketThere(const fs::path& path) {
    return fs::is_socket(fs::symlink_status(path));
}

TEST(DoorConsole, AttachesToAHeadlessDoorChatsAndDetaches) {
    ConsoleBoard board;
    PipeProcess door(board.Door());
    ASSERT_TRUE(door.ReadUntil(kYourWord)) << door.Buffered();
    ASSERT_TRUE(SocketThere(board.Socket()));
    EXPECT_EQ(fs::symlink_status(board.Socket()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    TerminalSession console(board.Console());
    // The status rows are painted after the caller's rows.
    ASSERT_TRUE(console.WaitForText(kYourWord)) << console.Dump();
    ASSERT_TRUE(console.WaitForText("Kitdemo 1.0")) << console.Dump();
    const VtScreen& screen = console.Screen();
    EXPECT_TRUE(screen.Row(24).starts_with("1  (38400) JANE DOE")) << console.Dump();
    EXPECT_NE(screen.Row(24).find("Timeleft :  60"), std::string::npos) << console.Dump();
    EXPECT_NE(screen.Row(25).find("Kitdemo 1.0"), std::string::npos) << console.Dump();
    EXPECT_EQ(screen.Cell(24, 5).Background, 7);
    EXPECT_EQ(screen.Cell(24, 5).Foreground, 0);

    // A second console is turned away while this one is attached.
    PipeProcess second(board.Console());
    EXPECT_EQ(second.WaitExit(), ExitStatus::Exited(1));
    EXPECT_EQ(second.ErrorOutput(), "doorconsole: Another console is attached to node 1.\n");

    console.Send(keys::Function(10));
    ASSERT_TRUE(console.WaitForText("Sysop started chat at")) << console.Dump();
    console.Send("good to see you");
    ASSERT_TRUE(console.WaitForText("Hello, JANE DOE. This is Sam Sysop. good to see you"))
        << console.Dump();
    console.Send(keys::kEscape);
    ASSERT_TRUE(console.WaitForText("Sysop ended chat at")) << console.Dump();
    // The caller's terminal shows what the sysop typed.
    const std::optional<std::string> toCaller = door.ReadUntil("Sysop ended chat at");
    ASSERT_TRUE(toCaller) << door.Buffered();
    VtScreen caller;
    caller.Feed(*toCaller);
    EXPECT_TRUE(caller.Contains("Hello, JANE DOE. This is Sam Sysop. good to see you"))
        << caller.Text();

    console.Send("\x1d");  // Ctrl-]
    EXPECT_EQ(console.WaitForExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(console.Screen().Contains("doorconsole: detached from node 1; the door goes on."))
        << console.Dump();

    // The door goes on for its caller; the socket goes with it.
    ASSERT_TRUE(door.Write("hello\r"));
    ASSERT_TRUE(door.ReadUntil("You typed hello")) << door.Buffered();
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(SocketThere(board.Socket()));
}

// Every way a door ends takes its socket away.
TEST(DoorConsole, TheSocketIsGoneHoweverTheDoorEnds) {
    const struct {
        const char* way;
        void (*end)(PipeProcess&);
    } cases[] = {
        {"the caller hangs up", [](PipeProcess& door) { door.CloseInput(); }},
        {"the board sends SIGTERM", [](PipeProcess& door) { door.Kill(SIGTERM); }},
        {"the board sends SIGHUP", [](PipeProcess& door) { door.Kill(SIGHUP); }},
    };
    for (const auto& c : cases) {
        ConsoleBoard board;
        PipeProcess door(board.Door());
        ASSERT_TRUE(door.ReadUntil(kYourWord)) << c.way;
        TerminalSession console(board.Console());
        ASSERT_TRUE(console.WaitForText(kYourWord)) << c.way << "\n" << console.Dump();
        c.end(door);
        EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0)) << c.way;
        EXPECT_FALSE(SocketThere(board.Socket())) << c.way;
        EXPECT_EQ(console.WaitForExit(), ExitStatus::Exited(0)) << c.way;
        EXPECT_TRUE(
            console.Screen().Contains("doorconsole: the door of node 1 closed the console."))
            << c.way << "\n"
            << console.Dump();
    }
}

// Run as root, the test drops to nobody for the console: the socket's mode
// keeps it out, and where the mode would let it in, the door's own check does.
TEST(DoorConsole, AConsoleOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a console as another user here";
    ConsoleBoard board;
    for (const fs::path& dir : {board.dir.Path(), fs::path(board.ConsoleDir())})
        fs::permissions(dir, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    const auto asNobody = [&] {
        Command command = board.Console();
        command.Argv.insert(command.Argv.begin(),
                            {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        return command;
    };
    {
        Command usage = asNobody();
        usage.Argv.resize(5);  // doorconsole alone
        PipeProcess probe(usage);
        if (probe.WaitExit() != ExitStatus::Exited(2))
            GTEST_SKIP() << "nobody cannot run " << kDoorConsole << " from this build tree";
    }

    PipeProcess door(board.Door());
    ASSERT_TRUE(door.ReadUntil(kYourWord)) << door.Buffered();

    PipeProcess keptOut(asNobody());
    EXPECT_EQ(keptOut.WaitExit(), ExitStatus::Exited(1));
    EXPECT_NE(keptOut.ErrorOutput().find("Permission denied"), std::string::npos);

    fs::permissions(board.Socket(), fs::perms::all);
    PipeProcess refused(asNobody());
    EXPECT_EQ(refused.WaitExit(), ExitStatus::Exited(1));
    EXPECT_EQ(refused.ErrorOutput(),
              "doorconsole: Only the door's own user or root may attach to node 1.\n");

    // The door's own user still gets in.
    TerminalSession console(board.Console());
    EXPECT_TRUE(console.WaitForText(kYourWord)) << console.Dump();
    door.CloseInput();
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
}

}  // namespace
}  // namespace kit::testing
