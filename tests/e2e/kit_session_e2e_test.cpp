// A real local session of the kit on a pty, seen through a terminal
// emulator as the sysop sees it: the local log-on, the status lines, a
// paged screen file, a key typed, and the kit's own paced sign-off, which
// a door that sets no goodbye line gets.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

const std::string kDemo = std::string(DOORKIT_BIN_DIR) + "/kit_demo";

std::string ScreenFile(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "@X0BScreen line " + std::to_string(i) + "\r\n";
    return text;
}

TEST(KitSession, ALocalCallOnTheSysopsTerminal) {
    TempDir dir;
    dir.WriteFile("demo.cfg", "DOOR.SYS\r\nTest Board\r\nSam\r\nSysop\r\nscreen.txt\r\n");
    dir.WriteFile("screen.txt", ScreenFile(30));
    TerminalSession term({.Argv = {kDemo, "demo.cfg", "LOCAL"}, .WorkDir = dir.Path().string()});

    ASSERT_TRUE(term.WaitForText("Please enter your full complete name? ")) << term.Dump();
    term.Send("jane doe\r");
    ASSERT_TRUE(term.WaitForText("Do you want ANSI graphics (Y/N)? ")) << term.Dump();
    term.Send("y\r");

    ASSERT_TRUE(term.WaitForText("More [Y]es, [N]o, [C]ontinous?")) << term.Dump();
    const VtScreen& screen = term.Screen();
    // The pause comes after 24 lines of the file; the greeting has scrolled away.
    EXPECT_EQ(screen.Row(22), "Screen line 24");
    EXPECT_FALSE(screen.Contains("Screen line 25")) << term.Dump();
    EXPECT_EQ(screen.Row(24).substr(0, 19), "1  (Local) JANE DOE");
    EXPECT_NE(screen.Row(24).find("(BA)  (GR)"), std::string::npos) << term.Dump();
    EXPECT_NE(screen.Row(25).find("Gatewright 4.0B"), std::string::npos);
    EXPECT_NE(screen.Row(25).find("Kitdemo 1.0"), std::string::npos);
    EXPECT_EQ(screen.Cell(24, 5).Background, 7);  // black on white
    EXPECT_EQ(screen.Cell(24, 5).Foreground, 0);
    EXPECT_EQ(screen.Cell(24, 1).Background, 1);  // the node in yellow on red (ANSI 1)
    EXPECT_EQ(screen.Cell(24, 1).Foreground, 11);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("kitdemo.bsy")));

    term.Send("c");
    ASSERT_TRUE(term.WaitForText("Your word")) << term.Dump();
    EXPECT_TRUE(screen.Contains("Screen line 30"));
    term.Send("hello\r");
    ASSERT_TRUE(term.WaitForText("You typed hello")) << term.Dump();
    ASSERT_TRUE(term.WaitForText("Returning you to Test Board . . . Please wait . . .",
                                 std::chrono::seconds(15)))
        << term.Dump();
    EXPECT_TRUE(screen.Contains("Closing Door . . . Click!")) << term.Dump();
    EXPECT_EQ(term.WaitForExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("kitdemo.bsy")));
}

}  // namespace
}  // namespace kit::testing
