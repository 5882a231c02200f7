/*
 * Checks what DrawStatusLine puts on rows 24 and 25 and what it leaves alone. Each case starts a
 * local session, changes some session fields or the clock, draws, and reads text and colours back
 * from the screen. DrawStatusLine remembers its last drawing in StatusShown, so the later cases
 * draw twice, to show that a redraw still mends damaged rows, follows the clock and ends in the
 * same state as a full drawing.
 */
#include "kit/session/status_line.h"

#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

// The high digit is the background and the low one the text: 0x4E is yellow, 14, on red, 4.
constexpr int kBlackOnWhite = 0x70, kYellowOnRed = 0x4E, kBlueOnWhite = 0x71;

TEST(StatusLine, ShowsTheSessionFieldByField) {
    TestDoor t;
    t.os.clock.SetTimeOfDay(14, 5, 33);
    t.StartLocal();
    t.s.NetworkMode = 0;
    t.s.MinutesLeft = 42;
    t.s.PageBell = -1;
    t.s.LogonTime = "14:00";
    DrawStatusLine(t.door);

    // substr counts from 0 and screen columns from 1, hence 39 for column 40.
    const std::string row = t.Row(24);
    EXPECT_EQ(row.substr(0, 21), "   (Local) JOHN SMITH");
    EXPECT_EQ(row.substr(21, 18), std::string(18, ' '));
    EXPECT_EQ(row.substr(39, 3), "(B)");          // column 40
    EXPECT_EQ(row.substr(45, 4), "(GR)");         // column 46
    EXPECT_EQ(row.substr(61), "Timeleft :  42");  // column 62
    EXPECT_EQ(t.Attribute(24, 1), kBlackOnWhite);
    EXPECT_EQ(t.Attribute(24, 79), kBlackOnWhite);
    EXPECT_EQ(t.Row(25).substr(0, 16), " Gatewright 4.0B");
    EXPECT_EQ(t.Attribute(25, 2), kBlueOnWhite);
    // "Testdoor 1.0" is 12 long: 18 blanks centre it.
    EXPECT_EQ(t.Row(25).substr(16, 30), std::string(18, ' ') + "Testdoor 1.0");
    EXPECT_EQ(t.Row(25).substr(67), "14:00 14:05");
}

TEST(StatusLine, NodeNumberInNetworkMode) {
    const struct {
        float node;
        const char* shown;
    } cases[] = {{7, "7 "}, {12, "12"}};
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        t.s.NetworkMode = 1;
        t.s.NodeNumber = c.node;
        DrawStatusLine(t.door);
        // The node number fills two columns, 7 with a blank after it, and only those two are
        // yellow on red.
        EXPECT_EQ(t.Row(24).substr(0, 11), std::string(c.shown) + " (Local) ");
        EXPECT_EQ(t.Attribute(24, 1), kYellowOnRed);
        EXPECT_EQ(t.Attribute(24, 2), kYellowOnRed);
        EXPECT_EQ(t.Attribute(24, 3), kBlackOnWhite);
    }
}

TEST(StatusLine, TogglesGraphicsAndSysopFlags) {
    TestDoor t;
    t.StartLocal(0);
    t.s.LogonTime = "09:30";
    t.os.clock.SetTimeOfDay(9, 31, 0);
    DrawStatusLine(t.door);
    // The flags are filled out to six columns, so the graphics sign starts in column 46 with no
    // flag set or with all three.
    EXPECT_EQ(t.Row(24).substr(39, 12), "()    (NGR) ");
    EXPECT_EQ(t.Row(25).substr(67), "09:30 09:31");

    t.s.SysopExitAfter = -1;
    t.s.SysopNext = -1;
    t.s.PrinterOn = -1;
    t.s.PageBell = -1;
    t.s.CallerAlarm = -1;
    t.s.GraphicsMode = 2;
    DrawStatusLine(t.door);
    EXPECT_EQ(t.Row(24).substr(39, 12), "(PBA) (AVT) ");
    // X and N take the two blanks between the times, columns 73 and 74, so neither time moves.
    EXPECT_EQ(t.Row(25).substr(67), "09:30XN09:31");
    EXPECT_EQ(t.Attribute(25, 73), 0x87);  // blinking white on black
}

TEST(StatusLine, LongTextsPushOnwardsAndLongTitlesAreNotCentred) {
    TestDoor t;
    t.StartLocal();
    t.s.NetworkMode = 0;
    t.s.PageBell = -1;
    t.s.CallerAlarm = -1;
    t.s.UserName = "BARTHOLOMEW MAXIMILIAN VANDERSLOOT";
    t.s.DoorName = std::string(44, 'D');
    t.s.DoorVersion = "1.2b";  // 49 characters with the blank
    DrawStatusLine(t.door);
    // The name ends in column 45, past the place of the flags, which therefore move from column 40
    // to 46 and are not written over it.
    EXPECT_EQ(t.Row(24).substr(0, 49), "   (Local) BARTHOLOMEW MAXIMILIAN VANDERSLOOT(BA)");
    EXPECT_EQ(t.Row(25).substr(16, 49), std::string(44, 'D') + " 1.2b");
}

// The kit redraws the rows before every text it prints; most redraws find
// nothing new to show, but rows written over and the next minute still show.
TEST(StatusLine, RedrawsRowsWrittenOverAndTheNextMinute) {
    TestDoor t;
    t.os.clock.SetTimeOfDay(9, 31, 59);
    t.StartLocal();
    t.s.LogonTime = "09:30";
    DrawStatusLine(t.door);
    const std::string row24 = t.Row(24);
    // This write goes past DrawStatusLine and changes no session field, so comparing the fields
    // alone would miss it.
    t.door.Screen.ScrLocate(2, 24, 1);
    t.door.Screen.ScrWrite(2, "written over");
    DrawStatusLine(t.door);
    EXPECT_EQ(t.Row(24), row24);
    EXPECT_EQ(t.Attribute(24, 3), kBlackOnWhite);

    // One second, from 09:31:59 to 09:32:00.
    t.os.clock.Advance(1000);
    DrawStatusLine(t.door);
    EXPECT_EQ(t.Row(25).substr(67), "09:30 09:32");
}

TEST(StatusLine, ARedrawOfNothingNewLeavesTheScreenAsADrawingDoes) {
    // Gives the screen, the cursors and both windows' colours after a second drawing. With
    // remembered false the note of the first drawing is cleared, which forces a full one to
    // compare with.
    const auto afterRedraw = [](bool remembered) {
        TestDoor t;
        t.StartLocal();
        t.s.InputColour = 11;
        DrawStatusLine(t.door);
        if (!remembered) t.door.StatusShown.Drawn = false;
        // Window 2 is moved and recoloured first, so a redraw that skips its work without setting
        // these as a full drawing does would differ.
        t.door.Screen.ScrLocate(2, 24, 9);
        t.door.Screen.ScrSetAttribute(2, 0x1E);
        t.door.Screen.ScrLocate(1, 5, 7);
        DrawStatusLine(t.door);
        int row = 0, column = 0;
        t.door.Screen.ScrGetCursor(2, row, column);
        return std::make_tuple(t.door.Screen.Image().Cells, t.door.Screen.Image().CursorRow,
                               t.door.Screen.Image().CursorColumn, row, column,
                               t.door.Screen.Attribute(2), t.door.Screen.Attribute(1));
    };
    EXPECT_EQ(afterRedraw(true), afterRedraw(false));
}

TEST(StatusLine, LeavesTheMainWindowAsItWas) {
    TestDoor t;
    t.StartLocal();
    // A place and a colour that the status line does not use, so that anything it failed to put
    // back would show.
    t.door.Screen.ScrLocate(1, 5, 7);
    t.door.Screen.ScrSetAttribute(1, 0x1E);
    DrawStatusLine(t.door);
    int row = 0, column = 0;
    t.door.Screen.ScrGetCursor(1, row, column);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(t.door.Screen.Attribute(1), 0x1E);
    EXPECT_EQ(t.s.LocalWindow, 1);
    EXPECT_TRUE(t.door.Screen.Image().CursorVisible);
}

}  // namespace
}  // namespace kit
