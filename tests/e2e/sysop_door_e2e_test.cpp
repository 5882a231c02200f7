// The doors as a sysop meets them under a board: the door log of each way
// a call ends, the exit codes, --help and --version, start-up failures that
// say what to mend, a local call that cannot hang a node, and the last
// picture on an 80x25 console.

#include <fcntl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/door_call.h"
#include "tests/support/caller_line.h"
#include "tests/support/pipe_process.h"
#include "tests/support/sample_board.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

using std::chrono::milliseconds;

struct DoorName {
    std::string Program;
    std::string Title;  // title and version as the log's start line gives them
    std::string Menu;   // the menu prompt, where Enter leaves
};

const std::vector<DoorName> kDoors = {
    {"yl", "Yarnloom 1.2b", "(Enter = Exit)"},
    {"ft", "Flitnote 2.0e", "(Enter = Exit)"},
    {"kv", "KIVO 1,0", "Your Choice [Enter = Quit] ( )?"},
};

std::string LogPath(const std::string& program) {
    return program + "/data/" + program + ".log";
}

// Every line of a log: date and time, node, process id, event.
void ExpectWellFormed(const std::string& log) {
    static const std::regex kLine(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d node (\d+|-) pid \d+ [^\n]+)");
    std::size_t start = 0;
    while (start < log.size()) {
        const std::size_t end = log.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "a line without its end: " << log.substr(start);
        EXPECT_TRUE(std::regex_match(log.substr(start, end - start), kLine))
            << log.substr(start, end - start);
        start = end + 1;
    }
}

// DOOR.SYS of the sample board with no minutes left: the time is up at once.
void NoMinutesLeft(const TempDir& board) {
    std::string doorSys = SampleDoorSys();
    for (const char* seconds : {"\r\n59880\r\n998\r\n"}) {
        const std::size_t at = doorSys.find(seconds);
        doorSys.replace(at, std::string(seconds).size(), "\r\n0\r\n0\r\n");
    }
    board.WriteFile("DOOR.SYS", doorSys);
}

enum class Ending { Normal, TimeUp, CarrierLost, StartupFailure };

struct LogCase {
    const char* Name;
    Ending Way;
    int ExitCode;
    const char* LastLine;  // the event the log ends with
};

const LogCase kEndings[] = {
    {"Normal", Ending::Normal, 0, "end normal, 0 minutes used"},
    {"TimeUp", Ending::TimeUp, 0, "end time up, 0 minutes used"},
    {"CarrierLost", Ending::CarrierLost, 0, "end carrier lost, 0 minutes used"},
    {"StartupFailure", Ending::StartupFailure, 2, "start-up failure: Could not find ( DOOR.SYS )!"},
};

class DoorLog : public ::testing::TestWithParam<std::tuple<DoorName, LogCase>> {};

TEST_P(DoorLog, HoldsTheStartAndHowTheCallEnded) {
    // Named, not bound: clang 14 cannot capture a structured binding.
    const DoorName& door = std::get<0>(GetParam());
    const LogCase& c = std::get<1>(GetParam());
    DoorCall call(
        door.Program, LineKind::Pipes,
        [&](const TempDir& board) {
            if (c.Way == Ending::TimeUp) NoMinutesLeft(board);
            if (c.Way == Ending::StartupFailure) std::filesystem::remove(board.Path("DOOR.SYS"));
        },
        [](Command& command) { command.Argv.push_back("STDOI"); });
    switch (c.Way) {
        case Ending::Normal:
            ASSERT_TRUE(call.Shows(door.Menu)) << call.Failed();
            call.Send("\r");
            break;
        case Ending::TimeUp:
            ASSERT_TRUE(call.Shows("Sorry, but your time is up!"));
            break;
        case Ending::CarrierLost:
            ASSERT_TRUE(call.Shows(door.Menu));
            call.Line().HangUp();
            break;
        case Ending::StartupFailure:
            break;
    }
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(c.ExitCode));

    const std::optional<std::string> log = call.Board().ReadFile(LogPath(door.Program));
    ASSERT_TRUE(log.has_value());
    ExpectWellFormed(*log);
    EXPECT_NE(log->find(" Unknown keyword STDOI ignored\n"), std::string::npos) << *log;
    if (c.Way != Ending::StartupFailure) {
        const std::string start = " start " + door.Title +
                                  ", caller Frank Boyd (user 1, level 10), line stdio at 38400 "
                                  "bps, drop file "
                                  "DOOR.SYS (DOORSYS)\n";
        EXPECT_NE(log->find(start), std::string::npos) << *log;
    }
    const std::string last = std::string(" ") + c.LastLine + "\n";
    EXPECT_TRUE(log->ends_with(last)) << *log;
    // Nothing of what the caller typed.
    EXPECT_EQ(log->find("SECRET"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorLog,
                         ::testing::Combine(::testing::ValuesIn(kDoors),
                                            ::testing::ValuesIn(kEndings)),
                         [](const auto& info) {
                             return std::get<0>(info.param).Program + std::get<1>(info.param).Name;
                         });

// Yarnloom's sample configuration for the board's DOOR.SYS.
constexpr const char* kBoardConfig =
    "DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\nyl/data\r\n\r\n100\r\n";

// The sample board, a program of the checkout run in it.
struct Board {
    Board() : sample(std::string(DOORKIT_SOURCE_DIR) + "/samples") {}
    Command Run(const std::string& program, std::vector<std::string> args) const {
        Command command{.Argv = {BuiltProgram(program)}, .WorkDir = Dir().Path().string()};
        command.Argv.insert(command.Argv.end(), args.begin(), args.end());
        return command;
    }
    const TempDir& Dir() const { return sample.Dir(); }
    SampleBoard sample;
};

TEST(AskedAboutItself, EveryProgramAnswersAndTouchesNothing) {
    for (const std::string program : {"yl", "ft", "kv", "doorconsole"}) {
        for (const std::string option : {"--help", "--version"}) {
            Board board;
            PipeProcess run(board.Run(program, {option, "yl/yl.cfg"}));
            const std::string out = run.ReadAll();
            EXPECT_EQ(run.WaitExit(), ExitStatus::Exited(0)) << program << " " << option;
            EXPECT_NE(out.find(program), std::string::npos) << out;
            if (option == "--help" && program != "doorconsole") {
                for (const char* word : {"usage:", "CONFIG", "5 ", "STDIO", "LOG=", "DOORDROP",
                                         "TIMELEFT=", "exit status"})
                    EXPECT_NE(out.find(word), std::string::npos) << program << ": " << word;
            }
            if (option == "--help" && program == "yl") {
                EXPECT_NE(out.find("6 the caller information file (empty: the drop file's caller)"),
                          std::string::npos)
                    << out;
            }
            EXPECT_EQ(*board.Dir().ReadFile("DOOR.SYS"), SampleDoorSys());
            for (const char* made : {"yl/data/ylbusy.net", "yl/data/yl.log", "ft/data/ft.log",
                                     "kv/data/kv.log", "yl.log", "ft.log", "kv.log"})
                EXPECT_FALSE(board.Dir().ReadFile(made).has_value()) << program << ": " << made;
        }
    }
}

struct FailureCase {
    const char* Name;
    std::vector<std::string> Args;
    std::vector<std::string> Message;  // the lines told to the operator
};

const std::vector<FailureCase> kFailures = {
    {"NoTail",
     {},
     {"No configuration file given!", "Example: DOOR DOORCONF.CFG        (for local or remote use)",
      "         DOOR DOORCONF.CFG LOCAL  (for local mode use)"}},
    {"LocalAsTheConfiguration",
     {"local"},
     {"Must still include a configuration file for local mode use!",
      "Example: DOOR DOORCONF.CFG        (for local or remote use)",
      "         DOOR DOORCONF.CFG LOCAL  (for local mode use)"}},
    {"MissingConfiguration",
     {"nosuch.cfg"},
     {"Configuration file ( nosuch.cfg ) not found!", "Looked for {board}/nosuch.cfg"}},
    {"MissingDropFile", {"missing.cfg", "STDIO"}, {"Could not find ( NOWHERE.SYS )!"}},
    // Readable to nobody, root included.
    {"UnreadableDropFile",
     {"unreadable.cfg", "STDIO"},
     {"Could not read ( /proc/self/mem ): Input/output error"}},
    {"SocketNoNumber",
     {"board.cfg", "SOCKET=abc"},
     {"Error -9 opening comm port", "SOCKET=abc is not a descriptor number"}},
    {"SocketNotOpen",
     {"board.cfg", "SOCKET=99"},
     {"Error -9 opening comm port", "descriptor 99 is not open"}},
    {"NobodyListens",
     {"board.cfg", "CONNECT=127.0.0.1:1"},
     {"Error -9 opening comm port", "connecting to 127.0.0.1:1: Connection refused"}},
    {"NoSuchDevice",
     {"board.cfg", "DEVICE=/nonexistent"},
     {"Error -9 opening comm port", "/nonexistent: No such file or directory"}},
    {"Busy", {"board.cfg", "STDIO"}, {}},
};

class StartupFailure : public ::testing::TestWithParam<FailureCase> {};

// Without a console the operator reads the message on standard error; the
// log has it too, and the board reads exit code 2.
TEST_P(StartupFailure, ExitsWithCodeTwoAndItsMessage) {
    const FailureCase& c = GetParam();
    Board board;
    board.Dir().WriteFile("missing.cfg", "NOWHERE.SYS\r\nB\r\nS\r\nO\r\nyl/data\r\n");
    board.Dir().WriteFile("unreadable.cfg", "/proc/self/mem\r\nB\r\nS\r\nO\r\nyl/data\r\n");
    board.Dir().WriteFile("board.cfg", kBoardConfig);
    const bool busy = std::string(c.Name) == "Busy";
    // Another node runs the door: it holds its busy file by a lock.
    UniqueFd otherNode;
    if (busy) {
        board.Dir().WriteFile("yl/data/ylbusy.net", "held by another node\r\n");
        otherNode =
            UniqueFd(::open(board.Dir().Path("yl/data/ylbusy.net").c_str(), O_RDWR | O_CLOEXEC));
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(otherNode.Get(), F_OFD_SETLK, &lock), 0);
    }
    PipeProcess run(board.Run("yl", c.Args));
    if (busy) {
        EXPECT_TRUE(run.ReadUntil("Sorry, but Yarnloom is in use by the other node."));
    }
    std::vector<std::string> message = c.Message;
    for (std::string& line : message) {
        if (const std::size_t at = line.find("{board}"); at != std::string::npos)
            line.replace(at, 7, board.Dir().Path().string());
    }
    std::string expected;
    for (const std::string& line : message)
        expected += line + "\n";
    if (!busy) {
        EXPECT_EQ(run.ErrorOutput(), expected);
    }
    EXPECT_EQ(run.WaitExit(), ExitStatus::Exited(2));

    const std::string log = board.Dir()
                                .ReadFile("yl/data/yl.log")
                                .value_or(board.Dir().ReadFile("yl.log").value_or(""));
    ExpectWellFormed(log);
    const std::string first =
        busy ? "Sorry, but Yarnloom is in use by the other node." : message.front();
    EXPECT_NE(log.find(" start-up failure: " + first), std::string::npos) << log;
    if (message.size() == 2) {
        EXPECT_NE(log.find(first + " - " + message[1] + "\n"), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Yl, StartupFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.Name); });

// ENiGMA½ with nodeMax 4 and node files for two: the caller on node 3 is
// told why no door came, on the line the board handed over, and the log
// (in the working directory: no configuration names a data directory) says
// where the file was looked for.
TEST(NodeWithoutConfiguration, IsToldToTheCallerAndLoggedWithThePathTried) {
    for (const LineKind kind : {LineKind::Pipes, LineKind::Socket}) {
        Board board;
        const std::string tried = board.Dir().Path("kv/node3.cfg").string();
        const std::string message =
            "Configuration file ( kv/node3.cfg ) not found!\r\nLooked for " + tried + "\r\n";
        CallerLine line(kind, board.Run("kv", {"kv/node3.cfg", "DOOR32",
                                               kind == LineKind::Pipes ? "STDIO" : "SOCKET=3"}));
        EXPECT_EQ(line.FromProgram().ReadUntil(message), message)
            << LineName(kind) << ": " << line.FromProgram().Buffered();
        EXPECT_EQ(line.WaitExit(), ExitStatus::Exited(2)) << LineName(kind);
        const std::string log = board.Dir().ReadFile("kv.log").value_or("");
        EXPECT_NE(log.find("start-up failure: Configuration file ( kv/node3.cfg ) not found! - "
                           "Looked for " +
                           tried + "\n"),
                  std::string::npos)
            << log;
    }
}

// A local call on a node with no terminal (a board that started the door
// without a line keyword): nobody could type, so it ends at once.
TEST(LocalCall, WithoutATerminalEndsAtOnceWithCodeTwo) {
    const std::string message =
        "A local call needs the sysop's terminal; give STDIO, SOCKET= or CONNECT= for a "
        "caller's line.\n";
    Board board;
    std::string localDoorSys = SampleDoorSys();
    localDoorSys.replace(0, 5, "COM0:");
    board.Dir().WriteFile("LOCAL.SYS", localDoorSys);
    board.Dir().WriteFile("local.cfg", "LOCAL.SYS\r\nB\r\nS\r\nO\r\nyl/data\r\n\r\n1\r\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"yl/yl.cfg", "LOCAL"}, {"local.cfg", "DOORSYS"}}) {
        const auto began = std::chrono::steady_clock::now();
        PipeProcess run(board.Run("yl", args));
        EXPECT_EQ(run.ErrorOutput(), message) << args[0];
        EXPECT_EQ(run.WaitExit(), ExitStatus::Exited(2)) << args[0];
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1)) << args[0];
    }
}

// The Linux text console is 80x25: the last picture keeps its first row,
// the line that says what is wrong.
TEST(SysopConsole, The80x25PictureKeepsRowOneAfterTheDoorEnds) {
    Board board;
    board.Dir().WriteFile("missing.cfg", "NOWHERE.SYS\r\nB\r\nS\r\nO\r\nyl/data\r\n");
    TerminalSession console(board.Run("yl", {"missing.cfg"}), {.Rows = 25, .Columns = 80});
    EXPECT_EQ(console.WaitForExit(), ExitStatus::Exited(2));
    EXPECT_EQ(console.Screen().Row(1), "Could not find ( NOWHERE.SYS )!") << console.Dump();
    EXPECT_EQ(console.Screen().Cursor().Row, 25) << console.Dump();
}

}  // namespace
}  // namespace kit::testing
