/*
 * Runs the message door against a throw-away board and checks the exit code, the screen and the
 * data files it leaves. The Flitnote tests mostly go through RunProgram, from log-on to exit,
 * while the others call MenuChoice or ViewLog directly on a state built by the board. A test first
 * writes the files the door should find, then queues all the answers, then runs. The order of the
 * answers is therefore the script of the call, and one answer too few leaves the door waiting
 * until the call is ended.
 */
#include "doors/ft/flitnote.h"

#include <gtest/gtest.h>

#include "doors/ft/menu.h"
#include "doors/ft/view_log.h"
#include "tests/doors/ft/expected_box.h"
#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using testing::BoardSetup;
using testing::FtBoard;
using testing::UserRecordBytes;

// Screen ends each row with a line feed, so a text that runs over two rows is found only if it
// holds "\n" at that place.
bool Shows(const FtBoard& board, const std::string& text) {
    return board.Screen().find(text) != std::string::npos;
}

// For texts longer than a row: the rows joined without line ends.
bool ShowsWrapped(const FtBoard& board, const std::string& text) {
    std::string joined;
    for (int row = 1; row <= 23; ++row)
        joined += board.t.Row(row);
    return joined.find(text) != std::string::npos;
}

TEST(Flitnote, FirstRunCreatesTheCountersAndLeavesOnEnter) {
    FtBoard board;
    // RunProgram types the log-on answers itself, so this list holds only the single Enter that
    // leaves the menu.
    EXPECT_EQ(board.RunProgram({"\r"}), 0);
    // The count is stored with a blank on either side, and both lines end in CR LF.
    EXPECT_EQ(board.Read("ft.dat"), "12-23-2026\r\n 0 \r\n");
    EXPECT_TRUE(Shows(board, "Flitnotes sent since 12-23-2026:   0")) << board.Screen();
    EXPECT_TRUE(Shows(board, "Returning you to Test Board...\n.\n.\n")) << board.Screen();
    EXPECT_EQ(board.t.door.Session.DoorName, "Flitnote");
    EXPECT_EQ(board.t.door.Session.DoorVersion, "2.0e");
}

TEST(Flitnote, TwoRecipientsAndAHeadlineCountThree) {
    FtBoard board(BoardSetup{.CallerLevel = 100});
    board.WriteUsers({UserRecordBytes("Jane Doe"), UserRecordBytes("Tom Hill")});
    board.Write("ft.dat", "12-01-2026\r\n 5 \r\n");
    // The first row of answers picks 1, declines the alias, names two recipients, ends the list
    // with Enter and sends with /S; x answers the pause. The second picks A in lower case,
    // confirms, declines the alias, overwrites the news, sends, passes the pause and leaves with
    // Enter.
    EXPECT_EQ(board.RunProgram({"1\r", "\r", "jane doe\r", "tom hill\r", "\r", "Hello\r", "/S\r",
                                "x", "a\r", "Y\r", "\r", "O\r", "News\r", "/S\r", "x", "\r"}),
              0);
    // The count starts at 5 in the file; two recipients add 2 and the headline adds 1, which gives
    // 8.
    EXPECT_TRUE(Shows(board, "Flitnotes sent since 12-01-2026:   8")) << board.Screen();
    EXPECT_EQ(board.Read("ft.dat"), "12-01-2026\r\n 8 \r\n");
    // A recipient's display file is named after the number of the user record, counted from 1.
    // Only its presence is checked here.
    EXPECT_TRUE(board.Read("1.bbs"));
    EXPECT_TRUE(board.Read("2.bbs"));
    EXPECT_TRUE(board.Read("BBSNEWS.BBS"));
}

// Each delivery is counted on file as it is made, so a call the kit ends
// afterwards (here the inactivity limit) loses no count.
TEST(Flitnote, SessionEndedByTheKitKeepsItsDeliveryCounted) {
    FtBoard board;
    board.WriteUsers({UserRecordBytes("Jane Doe")});
    board.Write("ft.dat", "12-01-2026\r\n 5 \r\n");
    // No key after the pause: the inactivity limit ends the call.
    EXPECT_EQ(board.RunProgram({"1\r", "\r", "jane doe\r", "\r", "Hello\r", "/S\r"}), 0);
    EXPECT_TRUE(board.Read("1.bbs"));
    // One delivery was made before the call ended, so 5 becomes 6.
    EXPECT_EQ(board.Read("ft.dat"), "12-01-2026\r\n 6 \r\n");
}

// Choices A and B, and the screen that describes them, belong to callers at
// or above the sysop level.
TEST(MenuChoice, SysopLevelDecidesTheScreenThePromptAndTheKeys) {
    // Level 99 is just below the limit of 100, so A and B fall back to 3, the same result as a
    // bare Enter. From 100 up the letters are accepted in either case and come back in upper case.
    const struct {
        int level;
        std::string typed, choice;
    } cases[] = {
        {99, "A\r", "3"},  {99, "b\r", "3"},  {99, "1\r", "1"},
        {99, "\r", "3"},   {100, "a\r", "A"}, {100, "A\r", "A"},
        {100, "b\r", "B"}, {100, "2\r", "2"}, {101, "B\r", "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.typed);
        // Designated initialisers must stand in the order in which BoardSetup declares its fields.
        FtBoard board(BoardSetup{.CallerLevel = c.level, .SysopLevel = 100});
        // The first row scrolls away when the prompt is answered.
        board.Write("ft.scr", "\r\nCALLER MENU\r\n");
        // Both screens exist in every case, so what is shown depends on the level and not on which
        // file is there.
        board.Write("fts.scr", "\r\nSYSOP MENU\r\n");
        board.t.StartLocal();
        board.Answers({c.typed});
        std::string choice;
        const FtState state = board.State();
        // Run yields an exit code only when the call ended inside it. An empty result shows that
        // MenuChoice returned by itself; even exit code 0 would fail here.
        EXPECT_FALSE(board.t.Run([&] { choice = MenuChoice(board.t.door, state); }));
        EXPECT_EQ(choice, c.choice);
        const bool sysop = c.level >= 100;
        EXPECT_TRUE(Shows(board, sysop ? "SYSOP MENU" : "CALLER MENU"));
        const std::string prompt = sysop ? "    Selection  [ 1 2 3 A B ] (Enter = Exit)  ("
                                         : "    Selection  [ 1 2 3 ] (Enter = Exit)  (";
        // The prompt stood one row lower until Enter scrolled the screen. Only its beginning is
        // compared, as the row goes on after the last bracket.
        EXPECT_EQ(board.t.Row(22).substr(0, prompt.size()), prompt);
    }
}

TEST(MenuChoice, CountLineStandsAtRowNineteenWithGraphicsAndFollowsTheScreenWithout) {
    // The same menu is run once with graphics and once without, each time on a fresh board.
    for (const float graphics : {1.0f, 0.0f}) {
        FtBoard board;
        board.Write("ft.scr", "MENU\r\n");
        board.t.StartLocal(graphics);
        board.Answers({"\r"});
        FtState state = board.State();
        // The count is set in the state alone; no ft.dat is written, so the line must come from
        // the state.
        state.MessageCount = 42;
        board.t.Run([&] { MenuChoice(board.t.door, state); });
        // The Enter that answered the prompt scrolled the screen up one row.
        if (graphics == 1) {
            EXPECT_EQ(board.t.Row(18),
                      std::string(13, ' ') + "Flitnotes sent since 12-23-2026:   42");
            // Thirteen blanks put the first letter at column 14. Column 48 is the blank just
            // before the 42, and it already has the colour of the number.
            EXPECT_EQ(board.t.Attribute(18, 14), 0x79);
            EXPECT_EQ(board.t.Attribute(18, 48), 0x7E);
        } else {
            // Without graphics nothing is placed by row: the count comes directly after the screen
            // file's text and the prompt directly after the count.
            EXPECT_EQ(board.t.Row(2), "    Flitnotes sent since 12-23-2026:   42");
            EXPECT_EQ(board.t.Row(3), "    Selection  [ 1 2 3 ] (Enter = Exit)  ?");
        }
    }
}

TEST(Flitnote, MissingScreenFileStillShowsCountAndPrompt) {
    FtBoard board;
    board.t.StartLocal();
    board.Answers({"\r"});
    const FtState state = board.State();
    board.t.Run([&] { MenuChoice(board.t.door, state); });
    EXPECT_EQ(board.t.Row(1), "");  // the row the kit's text scrolled out of
    EXPECT_TRUE(Shows(board, "Flitnotes sent since"));
    EXPECT_TRUE(Shows(board, "Selection"));
}

TEST(Flitnote, LogIsKeptOnEnterAndDeletedOnYes) {
    FtBoard board(BoardSetup{.CallerLevel = 100});
    board.Write("fnote.log", "LOG LINE\r\n");
    // The first B keeps the log on Enter, the second deletes it on y, and the third finds no log,
    // so x answers the message's pause before Enter leaves the menu.
    EXPECT_EQ(board.RunProgram({"B\r", "\r", "b\r", "y\r", "B\r", "x", "\r"}), 0);
    EXPECT_FALSE(board.Read("fnote.log"));

    FtBoard keeping(BoardSetup{.CallerLevel = 100});
    keeping.Write("fnote.log", "LOG LINE\r\n");
    // Both n and a bare Enter must keep the log, so it is viewed twice before the menu is left.
    EXPECT_EQ(keeping.RunProgram({"B\r", "n\r", "b\r", "\r", "\r"}), 0);
    EXPECT_EQ(keeping.Read("fnote.log"), "LOG LINE\r\n");
}

TEST(ViewLog, ShowsTheLogAndAsksOrSaysItIsMissing) {
    FtBoard board(BoardSetup{.CallerLevel = 100});
    board.t.StartLocal();
    board.Answers({"x"});
    const FtState state = board.State();
    EXPECT_FALSE(board.t.Run([&] { ViewLog(board.t.door, state); }));
    EXPECT_TRUE(Shows(board, "Log File Not Found!")) << board.Screen();

    // The same board goes on with a log in place, so both outcomes are seen in one session.
    board.Write("fnote.log", "LOG LINE\r\n");
    board.Answers({"\r"});
    EXPECT_FALSE(board.t.Run([&] { ViewLog(board.t.door, state); }));
    // The line feed in the expected text ties the question to the row right below the log's last
    // line.
    EXPECT_TRUE(Shows(board, "LOG LINE\nDelete Log?  (Enter=no)  ( )")) << board.Screen();
}

TEST(Flitnote, MissingConfigurationLineOrCallerFileEndsNamingTheFile) {
    FtBoard shortConfig;
    shortConfig.Dir.WriteFile(
        "ft.cfg", testing::CrLfJoined({"", "Test Board", "Sam", "Sysop", shortConfig.CallerFile,
                                       shortConfig.DataDir, shortConfig.UserFile}));
    EXPECT_EQ(shortConfig.RunProgram({}), 2);
    // The message holds the path of the temporary directory and can be longer than one row, hence
    // the search over joined rows.
    EXPECT_TRUE(ShowsWrapped(shortConfig, "Configuration file ( " + shortConfig.ConfigFile +
                                              " ) lacks line 8 (alias switch)!"))
        << shortConfig.Screen();

    FtBoard noCaller;
    // The constructor has already written the caller file, so it has to be removed before the run;
    // the configuration still names it.
    std::filesystem::remove(noCaller.CallerFile);
    EXPECT_EQ(noCaller.RunProgram({}), 2);
    EXPECT_TRUE(
        Shows(noCaller, "Caller information file ( " + noCaller.CallerFile + " ) not found!"))
        << noCaller.Screen();
}

}  // namespace
}  // namespace ft
