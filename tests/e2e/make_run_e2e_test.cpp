// `make run` on a fresh copy of the checkout: it builds the doors and
// doorconsole, no test, and starts the door on the sample board.

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

namespace fs = std::filesystem;

// The checkout's tracked files as they stand, as a fresh clone has them;
// false when the source is no git checkout.
bool CopyCheckout(const TempDir& into) {
    PipeProcess list({.Argv = {"git", "-C", DOORKIT_SOURCE_DIR, "ls-files"}},
                     StandardError::Discarded);
    list.CloseInput();
    const std::string files = list.ReadAll();
    if (list.WaitExit() != ExitStatus::Exited(0) || files.empty()) return false;
    std::istringstream lines(files);
    for (std::string name; std::getline(lines, name);) {
        const fs::path from = fs::path(DOORKIT_SOURCE_DIR) / name;
        if (!fs::exists(from)) continue;  // deleted in the working tree
        fs::create_directories((into.Path() / name).parent_path());
        fs::copy_file(from, into.Path() / name, fs::copy_options::copy_symlinks);
    }
    return true;
}

TEST(MakeRun, BuildsTheDoorsAndNoTestAndReachesTheLogOn) {
    TempDir clone;
    if (!CopyCheckout(clone)) GTEST_SKIP() << "not a git checkout";
    // Four jobs: the test runs beside the others.
    TerminalSession run(
        {.Argv = {"make", "run", "DOOR=kv", "JOBS=4"}, .WorkDir = clone.Path().string()});
    EXPECT_TRUE(run.WaitForText("Please enter your full complete name? ", std::chrono::minutes(5)))
        << run.Dump();

    for (const char* program : {"yl", "ft", "kv", "doorconsole"})
        EXPECT_TRUE(fs::exists(clone.Path("build/bin") / program)) << program;
    for (const char* test : {"unit_tests", "e2e_tests", "kit_demo"})
        EXPECT_FALSE(fs::exists(clone.Path("build/bin") / test)) << test;
    // Not one test compiled.
    for (const auto& entry : fs::recursive_directory_iterator(clone.Path("build/tests")))
        EXPECT_NE(entry.path().extension(), ".o") << entry.path();
    run.Process().Kill(SIGTERM);
    run.WaitForExit();
}

}  // namespace
}  // namespace kit::testing
