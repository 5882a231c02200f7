// The doors on a Windows board, under Wine: the board writes the node's
// drop file, starts the door connecting back to its port (CONNECT=), and the
// test plays the caller on that connection, with telnet spoken as boards
// hand their callers over.

#include <gtest/gtest.h>

#include <string>

#include "tests/doors/kv/peg_moves.h"
#include "tests/windows/e2e/windows_board.h"

namespace kit::testing {
namespace {

TEST(WindowsBoard, KivoPlaysAGameFromItsMenu) {
    WindowsBoard board("kv");
    board.WriteDoor32();
    ASSERT_TRUE(board.Start()) << board.ErrorOutput();

    ASSERT_TRUE(board.WaitFor("Your Choice [Enter = Quit] ( )?")) << board.Seen();
    EXPECT_NE(board.Seen().find("[1]  Play Kivo"), std::string::npos);
    board.Type("1");
    ASSERT_TRUE(board.WaitFor("..00..01..02..")) << board.Seen();
    board.Type(kv::testing::JumpKeys(kv::testing::CentreSolution()));
    ASSERT_TRUE(board.WaitFor("Your final score is:  684.  Press [Q] to continue."))
        << board.Seen();
    board.Type("Q");
    ASSERT_TRUE(board.WaitFor("Press any key to continue...")) << board.Seen();
    EXPECT_NE(board.Seen().find("That was your best game yet!"), std::string::npos);
    board.Type(" ");
    ASSERT_TRUE(board.WaitFor("Your Choice [Enter = Quit] ( )?")) << board.Seen();
    board.Type("\r");
    ASSERT_TRUE(board.WaitFor("Returning you to")) << board.Seen();

    EXPECT_EQ(board.WaitForExit(), 0u);
    const std::optional<std::string> stats = board.Read("kv/data/kv.dat");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->size(), 2 * 46u);
    EXPECT_NE(stats->find("John Doe"), std::string::npos);
}

TEST(WindowsBoard, FlitnoteDeliversANote) {
    WindowsBoard board("ft");
    board.WriteDoor32();
    ASSERT_TRUE(board.Start()) << board.ErrorOutput();

    ASSERT_TRUE(board.WaitFor("(Enter = Exit)")) << board.Seen();
    board.Type("1\r");
    ASSERT_TRUE(board.WaitFor("Use Your Alias?")) << board.Seen();
    board.Type("\r");
    ASSERT_TRUE(board.WaitFor(" 1: ")) << board.Seen();
    board.Type("jane doe\r");
    ASSERT_TRUE(board.WaitFor(" 2: ")) << board.Seen();
    board.Type("\r");
    ASSERT_TRUE(board.WaitFor("  1: ")) << board.Seen();
    board.Type("Hello from Windows,\r");
    ASSERT_TRUE(board.WaitFor("  2: ")) << board.Seen();
    board.Type("/S\r");
    ASSERT_TRUE(board.WaitFor("Press [ANY KEY] to continue:")) << board.Seen();
    board.Type(" ");
    ASSERT_TRUE(board.WaitFor("Flitnotes sent since")) << board.Seen();
    board.Type("\r");
    ASSERT_TRUE(board.WaitFor("Returning you to")) << board.Seen();

    EXPECT_EQ(board.WaitForExit(), 0u);
    const std::optional<std::string> log = board.Read("ft/data/fnote.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("Hello from Windows,"), std::string::npos);
    EXPECT_NE(log->find("Flitnote @X70for @X79Jane Doe@X70 from @X79John Doe"), std::string::npos);
}

TEST(WindowsBoard, YarnloomAddsALineToTheStory) {
    WindowsBoard board("yl");
    board.WriteDoor32();
    ASSERT_TRUE(board.Start()) << board.ErrorOutput();

    ASSERT_TRUE(board.WaitFor("Selection (Enter = Exit)")) << board.Seen();
    EXPECT_TRUE(board.Exists("yl/data/ylbusy.net"));
    board.Type("2\r");
    ASSERT_TRUE(board.WaitFor("You may enter up to 12 lines.")) << board.Seen();
    board.Type("A line spun on Windows.\r/S\r");
    ASSERT_TRUE(board.WaitFor("Press [ANY KEY] to continue:")) << board.Seen();
    board.Type(" ");
    ASSERT_TRUE(board.WaitFor("Selection (Enter = Exit)")) << board.Seen();
    board.Type("\r");
    ASSERT_TRUE(board.WaitFor("Returning you to")) << board.Seen();

    EXPECT_EQ(board.WaitForExit(), 0u);
    const std::optional<std::string> story = board.Read("yl/data/yarns.txt");
    ASSERT_TRUE(story);
    EXPECT_NE(story->find("A line spun on Windows.\r\n"), std::string::npos);
    EXPECT_FALSE(board.Exists("yl/data/ylbusy.net"));
    // The board takes nothing back from DOOR32.SYS.
    EXPECT_FALSE(board.DropFileGivenBack());
}

// The caller hangs up: the door goes through its carrier-loss ending, which
// gives the drop file back, frees the node and says so in its log. (A
// board that ends the door from its console sends Ctrl-Break, which Wine
// does not pass to another process group.)
TEST(WindowsBoard, AHangUpEndsTheCallAsACarrierLoss) {
    WindowsBoard board("yl", "DOOR.SYS");
    board.WriteDoorSys();
    ASSERT_TRUE(board.Start()) << board.ErrorOutput();
    ASSERT_TRUE(board.WaitFor("Selection (Enter = Exit)")) << board.Seen();
    ASSERT_TRUE(board.Exists("yl/data/ylbusy.net"));

    board.HangUp();

    EXPECT_EQ(board.WaitForExit(), 0u);
    EXPECT_FALSE(board.Exists("yl/data/ylbusy.net"));
    EXPECT_TRUE(board.DropFileGivenBack());
    const std::optional<std::string> log = board.Read("yl/data/yl.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("end carrier lost"), std::string::npos) << *log;
}

}  // namespace
}  // namespace kit::testing
