// The kit as a door author gets it: installed into a prefix, then doors
// built outside the tree, with CMake's find_package and with pkg-config,
// and run on a caller's line.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/line_board.h"
#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"

namespace kit::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Handed separately to the reading and to the wait for the exit, so the two limits of one step can
// add up.
constexpr milliseconds kBuildTime = 300s;

// Runs a build step to its end; its output comes back for the failure
// message. Its errors come in the same stream: a step that fills the pipe
// of one while the test reads the other would wait for good.
std::string RunStep(Command command, bool& succeeded) {
    // The copy of the command becomes sh -c SCRIPT sh cmake --install ...: the last "sh" fills $0,
    // so "$@" begins at the program itself. Each argument stays one word, spaces included, and
    // exec makes the step's exit status the one seen here.
    command.Argv.insert(command.Argv.begin(), {"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh"});
    PipeProcess step(command);
    step.CloseInput();
    // Read before waiting: a step with more output than the pipe holds could not end until someone
    // reads it.
    std::string output = step.ReadAll(kBuildTime);
    succeeded = step.WaitExit(kBuildTime) == ExitStatus::Exited(0);
    return output;
}

class Package : public ::testing::Test {
protected:
    // One install serves the whole suite; the tests only read from the prefix, while work and
    // board are new for each.
    static void SetUpTestSuite() {
        prefix = new TempDir;
        // The directory above the programs is the build tree: build/bin gives build.
        const std::string build = fs::path(DOORKIT_BIN_DIR).parent_path().string();
        bool installed = false;
        const std::string output =
            RunStep({.Argv = {"cmake", "--install", build, "--prefix", prefix->Path().string()}},
                    installed);
        ASSERT_TRUE(installed) << output;
    }
    static void TearDownTestSuite() {
        delete prefix;
        prefix = nullptr;
    }

    static TempDir* prefix;
    TempDir work;
    LineBoard board;
};
TempDir* Package::prefix = nullptr;

TEST_F(Package, TheExampleBuildsWithFindPackageAndTakesACall) {
    const std::string source = std::string(DOORKIT_SOURCE_DIR) + "/examples/hello";
    bool ok = false;
    // The compiler and flags macros are joined to the text before them, so they must be string
    // literals. Flags with spaces reach cmake as one argument.
    std::string output = RunStep({.Argv = {"cmake", "-S", source, "-B", work.Path("build").string(),
                                           "-DCMAKE_PREFIX_PATH=" + prefix->Path().string(),
                                           "-DCMAKE_CXX_COMPILER=" DOORKIT_CXX_COMPILER,
                                           "-DCMAKE_CXX_FLAGS=" DOORKIT_CXX_FLAGS}},
                                 ok);
    ASSERT_TRUE(ok) << output;
    output = RunStep({.Argv = {"cmake", "--build", work.Path("build").string()}}, ok);
    ASSERT_TRUE(ok) << output;

    // The door runs in the board's directory, so hello.cfg is found there and answers.txt stays
    // out of the source tree.
    board.dir.CopyTree(source);
    PipeProcess door({.Argv = {work.Path("build/hello").string(), "hello.cfg", "STDIO"},
                      .WorkDir = board.dir.Path().string()});
    const std::optional<std::string> screen = door.ReadUntil("What brought you here today");
    ASSERT_TRUE(screen) << door.Buffered();
    EXPECT_NE(screen->find("Hello Jane, welcome to My Board!"), std::string::npos) << *screen;
    EXPECT_NE(screen->find("A door built on the kit."), std::string::npos) << *screen;
    ASSERT_TRUE(door.Write("Curiosity\r"));
    const std::optional<std::string> goodbye = door.ReadUntil("Thanks for dropping in, Jane!");
    ASSERT_TRUE(goodbye) << door.Buffered();
    EXPECT_NE(goodbye->find("Noted, thank you."), std::string::npos) << *goodbye;
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    // Looked at only after the exit, when the door can write no more.
    EXPECT_EQ(board.dir.ReadFile("answers.txt"), "JANE DOE: Curiosity\r\n");
}

TEST_F(Package, ADoorWithTheOneIncludeBuildsWithPkgConfig) {
    const std::string program = work.Path("kit_demo").string();
    const std::string source =
        std::string(DOORKIT_SOURCE_DIR) + "/tests/e2e/programs/kit_demo_main.cpp";
    bool ok = false;
    // The script's $0 is the compiler, $1 the program, $2 the source and $3 the flags. $3 and
    // pkg-config's answer stand unquoted to split into separate options; the libraries follow the
    // source that needs them.
    const std::string output =
        RunStep({.Argv = {"/bin/sh", "-c",
                          "exec \"$0\" $3 -o \"$1\" \"$2\" $(pkg-config --cflags --libs doorkit)",
                          DOORKIT_CXX_COMPILER, program, source, DOORKIT_CXX_FLAGS},
                 .Environment = {{"PKG_CONFIG_PATH",
                                  prefix->Path(DOORKIT_INSTALL_LIBDIR "/pkgconfig").string()}}},
                ok);
    ASSERT_TRUE(ok) << output;

    Command command = board.Door({"STDIO"});
    // Keeps the board's arguments and directory, and swaps in the program just built.
    command.Argv[0] = program;
    PipeProcess door(command);
    const std::optional<std::string> greeting = door.ReadUntil("Your word");
    ASSERT_TRUE(greeting) << door.Buffered();
    EXPECT_NE(greeting->find("Hello Jane, welcome to Test Board!"), std::string::npos);
    // The caller leaves without answering: the end of input must still bring exit status 0 and the
    // drop file back.
    door.CloseInput();
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(board.DropFileGivenBack());
}

}  // namespace
}  // namespace kit::testing
