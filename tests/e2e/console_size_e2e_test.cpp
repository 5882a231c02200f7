// The sysop's console on a terminal smaller than the local screen: it says
// why instead of a garbled picture, and paints the picture once the window
// is made large enough.

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

TEST(SysopConsole, TooSmallSaysWhyThenPaintsOnceLargeEnough) {
    TempDir board;
    board.CopyTree(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    TerminalSession term({.Argv = {std::string(DOORKIT_BIN_DIR) + "/yl", "yl/yl.cfg", "LOCAL"},
                          .WorkDir = board.Path().string()},
                         {.Rows = 24, .Columns = 80});
    ASSERT_TRUE(term.WaitForText("This door needs an 80x25 screen; yours is 80x24."))
        << term.Dump();
    EXPECT_FALSE(term.Screen().Contains("Please enter your full complete name?"));

    term.Resize({.Rows = 25, .Columns = 80});
    ASSERT_TRUE(term.WaitForText("Please enter your full complete name? ")) << term.Dump();
    EXPECT_FALSE(term.Screen().Contains("This door needs")) << term.Dump();
    term.Send("rosa marlowe\r");
    ASSERT_TRUE(term.WaitForText("Do you want ANSI graphics (Y/N)? ")) << term.Dump();
}

}  // namespace
}  // namespace kit::testing
