// cmake --install into a prefix of the test's own: the programs, their
// manual pages and the sample board as a template, and a door from there
// running on a copy of the template.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

namespace fs = std::filesystem;

// Installs first, checks the installed files next, and last runs two of the installed programs.
// The later steps read what the install put under the prefix, so a failed install ends the test
// there.
TEST(Install, PutsARunnableSetUnderThePrefix) {
    TempDir prefix;
    // The install needs the build tree, which is one level above the programs: a bin directory of
    // /src/build/bin gives /src/build.
    const std::string build = fs::path(DOORKIT_BIN_DIR).parent_path().string();
    PipeProcess install({.Argv = {"cmake", "--install", build, "--prefix", prefix.Path().string()}},
                        StandardError::Discarded);
    install.CloseInput();
    // Reading the output to its end before waiting keeps the install from blocking on a full pipe.
    install.ReadAll();
    ASSERT_EQ(install.WaitExit(), ExitStatus::Exited(0));

    for (const char* program : {"yl", "ft", "kv", "doorconsole"}) {
        const fs::path installed = prefix.Path("bin") / program;
        EXPECT_EQ(::access(installed.c_str(), X_OK), 0) << installed;
        const std::optional<std::string> page =
            prefix.ReadFile(fs::path("share/man/man1") / (std::string(program) + ".1"));
        // Fatal, since the checks below dereference the page.
        ASSERT_TRUE(page) << program;
        EXPECT_NE(page->find(".SH NAME"), std::string::npos) << program;
        // A placeholder still in the page means its keyword text was never filled in.
        EXPECT_EQ(page->find("@DOOR_KEYWORDS@"), std::string::npos) << program;
        for (const char* section : {".SH EXIT STATUS", "\\-\\-help", "\\-\\-version"})
            EXPECT_NE(page->find(section), std::string::npos) << program << ": " << section;
        // doorconsole takes a directory and a node, not a door's line keywords, so its page is
        // exempt from these.
        if (std::string(program) != "doorconsole") {
            for (const char* keyword : {".B STDIO", "SOCKET=", "CONSOLE=", ".B UTF8", ".SH FILES"})
                EXPECT_NE(page->find(keyword), std::string::npos) << program << ": " << keyword;
        }
    }
    // The telnet test aid, for any door.
    EXPECT_EQ(::access(prefix.Path("bin/try-telnet").c_str(), X_OK), 0);
    for (const char* config :
         {"yl/yl.cfg", "ft/ft.cfg", "kv/kv.cfg", "yl/node1.cfg", "yl/node2.cfg", "ft/node1.cfg",
          "ft/node2.cfg", "kv/node1.cfg", "kv/node2.cfg"})
        EXPECT_TRUE(fs::exists(prefix.Path("share/doorkit/sample-board") / config)) << config;

    // A board made from the template, the installed door on it.
    TempDir board;
    // The door runs on a copy, so whatever it writes stays out of the installed template.
    board.CopyTree(prefix.Path("share/doorkit/sample-board"));
    // The program's path is absolute under the prefix, while kv/kv.cfg is relative and is found
    // through the working directory.
    TerminalSession term({.Argv = {prefix.Path("bin/kv").string(), "kv/kv.cfg", "LOCAL"},
                          .WorkDir = board.Path().string()});
    ASSERT_TRUE(term.WaitForText("Please enter your full complete name? ")) << term.Dump();
    term.Send("Ann Smith\r");
    ASSERT_TRUE(term.WaitForText("Do you want ANSI graphics (Y/N)? ")) << term.Dump();
    term.Send("y\r");
    ASSERT_TRUE(term.WaitForText("Your Choice [Enter = Quit] ( )?")) << term.Dump();
    // Enter alone takes the prompt's default, Quit, so the door ends by itself with 0.
    term.Send("\r");
    EXPECT_EQ(term.WaitForExit(), ExitStatus::Exited(0)) << term.Dump();

    PipeProcess usage({.Argv = {prefix.Path("bin/doorconsole").string()}});
    EXPECT_EQ(usage.WaitExit(), ExitStatus::Exited(2));
    // Compared whole, so any further text on standard error fails too.
    EXPECT_EQ(usage.ErrorOutput(),
              "doorconsole: usage: doorconsole DIR NODE   (Ctrl-] detaches)\n");
}

}  // namespace
}  // namespace kit::testing
