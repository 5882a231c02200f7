// Yarnloom on the bundled sample board, on a pty as the sysop runs it: the
// local log-on, a contribution added, the story read back through the pager,
// and the files compared byte for byte afterwards.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/door_call.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

const std::string kYarnloom = std::string(DOORKIT_BIN_DIR) + "/yl";
const std::string kSamples = std::string(DOORKIT_SOURCE_DIR) + "/samples";

TEST(Yarnloom, AddAndReadBackOnTheSampleBoard) {
    TempDir board;
    board.CopyTree(kSamples);
    // The files as they stand before the call; the closing checks compare against these copies
    // plus exactly what the caller typed.
    const std::optional<std::string> story = board.ReadFile("yl/data/yarns.txt");
    const std::optional<std::string> log = board.ReadFile("yl/data/yarns.log");
    ASSERT_TRUE(story && log);
    TerminalSession term(
        {.Argv = {kYarnloom, "yl/yl.cfg", "LOCAL"}, .WorkDir = board.Path().string()});
    // Bound once and read after each wait, so the checks below rely on this reference following
    // the terminal as it changes.
    const VtScreen& screen = term.Screen();

    ASSERT_TRUE(term.WaitForText("Please enter your full complete name? ")) << term.Dump();
    term.Send("rosa marlowe\r");
    ASSERT_TRUE(term.WaitForText("Do you want ANSI graphics (Y/N)? ")) << term.Dump();
    term.Send("y\r");

    ASSERT_TRUE(term.WaitForText("Selection (Enter = Exit)")) << term.Dump();
    EXPECT_TRUE(screen.Contains("         [3]  Exit to BBS"));
    EXPECT_FALSE(screen.Contains("[4]  View Log")) << "a level 0 caller is no sysop";
    // The busy file must exist while the door is at its menu and be gone once it has exited, which
    // the last line of the test checks.
    EXPECT_TRUE(std::filesystem::exists(board.Path("yl/data/ylbusy.net")));

    term.Send("2\r");
    ASSERT_TRUE(term.WaitForText("You may enter up to 12 lines.")) << term.Dump();
    // The first \r ends the text line; /S on a line of its own ends the entry and does not land in
    // the files.
    term.Send("The wheel turns on, and the thread runs blue.\r/S\r");
    ASSERT_TRUE(term.WaitForText("Press [ANY KEY] to continue:")) << term.Dump();
    term.Send(" ");

    ASSERT_TRUE(term.WaitForText("Selection (Enter = Exit)")) << term.Dump();
    term.Send("1\r");
    ASSERT_TRUE(term.WaitForText("more...[Y]es, (n)o, (c)ontinuous")) << term.Dump();
    // The contribution sits at the end of the story, so the first page must stop short of it. Only
    // after the y may it appear, which shows that the pager really held back the rest.
    EXPECT_FALSE(screen.Contains("The wheel turns on, and the thread runs blue."));
    term.Send("y");
    ASSERT_TRUE(term.WaitForText("Press [ANY KEY] to continue:")) << term.Dump();
    EXPECT_TRUE(screen.Contains("The wheel turns on, and the thread runs blue.")) << term.Dump();
    EXPECT_FALSE(screen.Contains("more...")) << "the page question stayed";
    term.Send(" ");

    ASSERT_TRUE(term.WaitForText("Selection (Enter = Exit)")) << term.Dump();
    term.Send("\r");
    ASSERT_TRUE(term.WaitForText("Returning you to Lantern Hill BBS...")) << term.Dump();
    EXPECT_EQ(term.WaitForExit(), ExitStatus::Exited(0));

    // The typed line with its line end, then two blank lines. Both files gain this same block, but
    // the log puts the caller's name before it, in capitals although it was typed in small
    // letters.
    const std::string added = "The wheel turns on, and the thread runs blue.\r\n\r\n\r\n";
    EXPECT_EQ(board.ReadFile("yl/data/yarns.txt"), *story + added);
    EXPECT_EQ(board.ReadFile("yl/data/yarns.log"), *log + "ROSA MARLOWE\r\n" + added);
    EXPECT_FALSE(std::filesystem::exists(board.Path("yl/data/ylbusy.net")));
}

// Under a board, an empty configuration line 6 makes the drop file's caller
// (DOOR.SYS line 10) the one the log credits.
TEST(Yarnloom, AnEmptyLineSixCreditsTheDoorSysCaller) {
    // Seven configuration lines, the sixth of them empty: the drop file comes first, the data
    // directory fifth and 100 last.
    DoorCall call("yl", LineKind::Pipes, [](const TempDir& board) {
        board.WriteFile(
            "yl/yl.cfg",
            "yl/DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\nyl/data\r\n\r\n100\r\n");
    });
    // Read before the menu is answered, so this copy lacks the new entry and can serve as the
    // expected start of the log.
    const std::optional<std::string> log = call.Board().ReadFile("yl/data/yarns.log");
    ASSERT_TRUE(log);
    ASSERT_TRUE(call.Follow({{"Selection (Enter = Exit)", "2\r"},
                             {"You may enter up to 12 lines.", "Told by the board.\r/S\r"},
                             {"Press [ANY KEY] to continue:", " "},
                             {"Selection (Enter = Exit)", "\r"}}))
        << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
    // Compared only after the exit, when the door has finished writing. The name keeps its mixed
    // case here, unlike the one typed at the local log-on.
    EXPECT_EQ(call.Board().ReadFile("yl/data/yarns.log"),
              *log + "Frank Boyd\r\nTold by the board.\r\n\r\n\r\n");
}

}  // namespace
}  // namespace kit::testing
