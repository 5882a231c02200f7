// The kit as a door author gets it: doors built outside the tree on the
// installed kit, with CMake's find_package and with pkg-config, and run on
// a caller's line.

#include <gtest/gtest.h>

#include "tests/e2e/line_board.h"
#include "tests/e2e/package/installed_kit.h"
#include "tests/support/vt_screen.h"

namespace kit::testing {
namespace {

TEST(Package, TheExampleBuildsWithFindPackageAndTakesACallOnTheSampleDropFile) {
    TempDir board;
    CopyExample("hello", {"hello", "hello.cfg", "hello.ans", "DOOR.SYS"}, board);
    PipeProcess door({.Argv = {board.Path("hello").string(), "hello.cfg", "STDIO"},
                      .WorkDir = board.Path().string()});
    const std::optional<std::string> screen = door.ReadUntil("What brought you here today");
    ASSERT_TRUE(screen) << door.Buffered();
    EXPECT_NE(screen->find("Hello Jane, welcome to My Board!"), std::string::npos) << *screen;
    EXPECT_NE(screen->find("A door built on the kit."), std::string::npos) << *screen;
    ASSERT_TRUE(door.Write("Curiosity\r"));
    const std::optional<std::string> goodbye = door.ReadUntil("Thanks for dropping in, Jane!");
    ASSERT_TRUE(goodbye) << door.Buffered();
    EXPECT_NE(goodbye->find("Noted, thank you."), std::string::npos) << *goodbye;
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_EQ(board.ReadFile("answers.txt"), "JANE DOE: Curiosity\r\n");
}

TEST(Package, ADoorWithTheOneIncludeBuildsWithPkgConfig) {
    LineBoard board;
    const std::string program = board.dir.Path("kit_demo").string();
    bool ok = false;
    const std::string output = CompileWithPkgConfig(
        std::string(DOORKIT_SOURCE_DIR) + "/tests/e2e/programs/kit_demo_main.cpp", program, true,
        ok);
    ASSERT_TRUE(ok) << output;

    Command command = board.Door({"STDIO"});
    command.Argv[0] = program;
    PipeProcess door(command);
    const std::optional<std::string> greeting = door.ReadUntil("Your word");
    ASSERT_TRUE(greeting) << door.Buffered();
    EXPECT_NE(greeting->find("Hello Jane, welcome to Test Board!"), std::string::npos);
    door.CloseInput();
    EXPECT_EQ(door.WaitExit(), ExitStatus::Exited(0));
    EXPECT_TRUE(board.DropFileGivenBack());
}

// Backgrounds 8-F of an @X code blink over background 0-7 on the caller's
// terminal, and the colour after them blinks no more.
TEST(Package, AnOutsideDoorsBlinkCodesReachTheCallerAsBlink) {
    LineBoard board;
    const std::string program = board.dir.Path("colour_codes").string();
    bool ok = false;
    const std::string output = CompileWithPkgConfig(
        std::string(DOORKIT_SOURCE_DIR) + "/tests/e2e/programs/colour_codes_main.cpp", program,
        true, ok);
    ASSERT_TRUE(ok) << output;

    Command command = board.Door({"STDIO"});
    command.Argv[0] = program;
    PipeProcess door(command);
    const std::string received = door.ReadAll();
    ASSERT_EQ(door.WaitExit(), ExitStatus::Exited(0)) << received;
    VtScreen screen;
    screen.Feed(received);
    int row = 1;
    while (row < screen.Rows() && screen.Row(row) != "YellowBlueGrey")
        ++row;
    ASSERT_LT(row, screen.Rows()) << screen.Text();
    const struct {
        int column;
        int foreground, background;
        bool blink;
    } cells[] = {
        {1, 11, 0, true},   // @X8E: yellow blinking on black
        {7, 4, 7, true},    // @XF1: blue blinking on light grey
        {11, 7, 0, false},  // @X07: light grey on black, steady
    };
    for (const auto& c : cells) {
        const VtCell cell = screen.Cell(row, c.column);
        EXPECT_EQ(cell.Foreground, c.foreground) << c.column;
        EXPECT_EQ(cell.Background.value_or(0), c.background) << c.column;
        EXPECT_EQ(cell.Blink, c.blink) << c.column;
    }
}

}  // namespace
}  // namespace kit::testing
