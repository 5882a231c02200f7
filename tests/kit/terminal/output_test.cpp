/*
 * Drives the door's output calls and compares both ends: the bytes a remote caller receives and
 * the characters and attributes on the local screen. StartRemote's argument is the graphics mode,
 * 1 for a caller who gets ANSI sequences and 0 for one who gets plain text. TakeReceived empties
 * the received bytes, so tests call it after their set-up. Calls that may end the session, as on a
 * lost carrier, go through Run, which then returns a value.
 */
#include "kit/terminal/output.h"

#include <gtest/gtest.h>

#include "kit/base/text.h"
#include "kit/session/caller_line.h"
#include "kit/terminal/colour.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

const std::string kEsc = "\x1b";

TEST(EmitText, SendsColourCodesAsAnsiToAnAnsiCaller) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    EmitText(t.door, "@X0CHello@X0E!");
    EXPECT_EQ(t.TakeReceived(), kEsc + "[1;31;40mHello" + kEsc + "[1;33;40m!");
    EXPECT_EQ(t.s.ForeColour, 14);
    EXPECT_EQ(t.s.BackColour, 0);
    EXPECT_EQ(t.Row(1), "Hello!");
    EXPECT_EQ(t.Attribute(1, 1), 0x0C);
    EXPECT_EQ(t.Attribute(1, 6), 0x0E);
}

TEST(EmitText, APlainCallerGetsOnlyTheText) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    EmitText(t.door, "@X0CHello@X0E!");
    EXPECT_EQ(t.TakeReceived(), "Hello!");
    EXPECT_EQ(t.Attribute(1, 1), 0x0C);  // the local screen still changes colour
}

// Two @ signs enclose a token, and one that is not known shows nothing: in "a@b c@d" all of "@b
// c@" goes, leaving "ad". An @ with no partner goes too, along with the character after it, so "me
// @ home" keeps a single blank.
TEST(EmitText, AtSignsAndTokens) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"50@@ off", "50 off"}, {"mail me @ home", "mail me home"}, {"a@b c@d", "ad"},
        {"@user@ x", " x"},     {"@BOARDNAME@!", "Test Board!"},    {"tail @", "tail"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        EmitText(t.door, c.text);
        EXPECT_EQ(t.Row(1), c.shown) << c.text;
        // Row gives the text without trailing blanks, so VisibleText is trimmed to match; "tail @"
        // is the case that needs it.
        EXPECT_EQ(TrimRight(VisibleText(t.door, c.text)), c.shown) << c.text;
    }
}

TEST(EmitText, ColourCodeVariants) {
    TestDoor t;
    t.StartLocal();
    EmitText(t.door, "@X1E");
    EXPECT_EQ(t.s.ForeColour, 14);
    EXPECT_EQ(t.s.BackColour, 1);
    // Yellow on blue is 0x1E. @Xb adds the blink bit 0x80 to make 0x9E, @Xi swaps the two halves
    // to 0xE1, and @Xn returns to 0x1E.
    EmitText(t.door, "@Xbx@Xiy@Xnz");
    EXPECT_EQ(t.Attribute(1, 1), 0x9E);  // blinking yellow on blue
    EXPECT_EQ(t.Attribute(1, 2), 0xE1);  // swapped
    EXPECT_EQ(t.Attribute(1, 3), 0x1E);  // restored
    EXPECT_EQ(t.s.ForeColour, 14);       // the pair itself never changes
    // Case tells the codes apart: in @XB7 the capital B is the background digit 11, while @Xb is
    // the blink code and the 7 after it is text.
    EmitText(t.door, "@XB7@Xb7");
    EXPECT_EQ(t.s.BackColour, 11);
    EXPECT_EQ(t.Row(1), "xyz7");
}

// A colour code the text ends before it is whole is shown as it stands, in
// the colour that was: it selects nothing.
TEST(EmitText, AnUnfinishedCodeAtTheEndIsShownAsText) {
    for (const char* text : {"cut @X", "cut @X0"}) {
        TestDoor t;
        t.StartRemote(1);
        // Yellow is selected and its sequence drained first, so any sequence sent for the
        // unfinished code would show up in the received bytes.
        EmitText(t.door, "@X0E");
        t.TakeReceived();
        EmitText(t.door, text);
        EXPECT_EQ(t.TakeReceived(), text);
        EXPECT_EQ(t.Row(1), text);
        // Column 5 is the @ itself, right after "cut ".
        EXPECT_EQ(t.Attribute(1, 5), 0x0E) << text;
        EXPECT_EQ(t.s.ForeColour, 14) << text;
        EXPECT_EQ(VisibleText(t.door, text), text);
    }
}

// Backgrounds 8-F are the board's blink over background 0-7: SGR 5 with
// 40-47 for the caller, the blink bit locally; the pair after a blinking one
// blinks no more.
TEST(EmitText, BrightBackgroundsBlinkOverTheDarkOnes) {
    // Only a reset ends SGR 5, so leaving a blinking pair for a bright one sends "0;1;33;40":
    // without the 0 the caller's text would go on blinking. A dark foreground starts with 0
    // anyway. In the last case the pair blinks already, so @Xb sends nothing more.
    const struct {
        const char* text;
        std::string received;
        int attribute;
    } cases[] = {
        {"@X8Ex", kEsc + "[1;33;40;5mx", 0x8E},
        {"@XF1x", kEsc + "[0;34;47;5mx", 0xF1},
        {"@X8E@X0Ex", kEsc + "[1;33;40;5m" + kEsc + "[0;1;33;40mx", 0x0E},
        {"@X8E@X07x", kEsc + "[1;33;40;5m" + kEsc + "[0;37;40mx", 0x07},
        {"@X9E@XbX", kEsc + "[1;33;44;5mX", 0x9E},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote(1);
        t.TakeReceived();
        EmitText(t.door, c.text);
        EXPECT_EQ(t.TakeReceived(), c.received) << c.text;
        EXPECT_EQ(t.Attribute(1, 1), c.attribute) << c.text;
    }
}

TEST(DoorPrint, SelectsTheColourOnBothSidesBeforeTheText) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    // The numbers after the text are bells, line ends and colour: one \a, two \r\n, then 14 for
    // yellow. The line ends are what LinesShown counts.
    DoorPrint(t.door, "Hi", 1, 2, 14);
    EXPECT_EQ(t.TakeReceived(), kEsc + "[1;33;40mHi\a\r\n\r\n");
    EXPECT_EQ(t.s.LinesShown, 2);

    DoorPrint(t.door, "", 0, 0, 1);  // just a colour
    EXPECT_EQ(t.TakeReceived(), kEsc + "[0;34;40m");

    DoorPrint(t.door, "same", 0, 0, kNoColourChange);
    EXPECT_EQ(t.TakeReceived(), "same");
    EXPECT_EQ(t.s.ForeColour, 1);
}

// BlinkNext serves one print: SGR 5 goes out after the colour, a reset follows the text, and the
// flag returns to 0. The blink is for the caller alone, so the local attribute has no 0x80.
TEST(DoorPrint, BlinkNextBlinksOnceForTheCaller) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    t.s.BlinkNext = 1;
    DoorPrint(t.door, "X", 0, 0, 12);
    EXPECT_EQ(t.TakeReceived(), kEsc + "[1;31;40m" + kEsc + "[5mX" + kEsc + "[0m");
    EXPECT_EQ(t.s.BlinkNext, 0);
    EXPECT_EQ(t.Attribute(1, 1), 0x0C);  // locally the colour on black
}

TEST(DoorPrint, APlainCallerGetsNoBlinkReset) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    t.s.BlinkNext = 1;
    DoorPrint(t.door, "X", 0, 0, 12);
    EXPECT_EQ(t.TakeReceived(), "X");
}

// PC and ANSI colours number red and blue the other way round: PC 3 is ANSI 6 (36) and PC 6 is
// ANSI 3 (43). A foreground from 8 up sends 1 and its number less 8, so 14 becomes 1;33;
// background 8 becomes 40 with blink.
TEST(AnsiColour, MapsThePcColours) {
    EXPECT_EQ(AnsiColour(14, 0), kEsc + "[1;33;40m");
    EXPECT_EQ(AnsiColour(7, 1), kEsc + "[0;37;44m");
    EXPECT_EQ(AnsiColour(3, 6), kEsc + "[0;36;43m");
    EXPECT_EQ(AnsiColour(13, 8), kEsc + "[1;35;40;5m");
}

TEST(CentreNext, CentresTheVisibleText) {
    TestDoor t;
    t.StartLocal();
    CentreNext(t.door, "@X0EHello");
    // Codes take no width: "Hello" has 5 visible characters, and (80 - 5) / 2 rounds down to 37.
    EXPECT_EQ(t.s.CentreColumn, 37);
    const std::string twenty(20, 'x');
    // A second call replaces the column not yet used: (80 - 20) / 2 = 30. The print moves there
    // and sets the column back to 0, so it serves one print.
    CentreNext(t.door, twenty);
    DoorPrint(t.door, twenty, 0, 0, 7);
    EXPECT_EQ(t.Row(1), std::string(29, ' ') + twenty);  // columns 30 to 49
    EXPECT_EQ(t.s.CentreColumn, 0);

    // Text wider than the 80 columns is not centred; the "z" lands straight after what is on the
    // row.
    CentreNext(t.door, std::string(81, 'y'));
    DoorPrint(t.door, "z", 0, 0, 7);
    EXPECT_EQ(t.Row(1), std::string(29, ' ') + twenty + "z");
}

// The count is tested before the new line ends are added. From 23 a call for 3 passes without a
// pause and makes 26; the next call finds a full page, pauses, and starts again at its own 1. With
// PageMode 0 the count starts again without a pause.
TEST(MorePrompt, PausesOnlyWhenALineEndIsAskedForAfterAFullPage) {
    TestDoor t;
    t.StartLocal();
    t.s.LinesShown = 24;
    t.s.PageMode = 0;
    MorePrompt(t.door, 1);
    EXPECT_EQ(t.s.LinesShown, 1);

    t.s.PageMode = 1;
    t.s.LinesShown = 23;
    MorePrompt(t.door, 3);
    EXPECT_EQ(t.s.LinesShown, 26);
    EXPECT_EQ(t.os.console.shows, 0);  // no pause, so no wait

    t.SysopTypes("y");
    MorePrompt(t.door, 1);
    EXPECT_EQ(t.s.ServiceResult, "Y");
    EXPECT_EQ(t.s.LinesShown, 1);
}

TEST(GotoXY, SendsTheRowAndColumnAsGivenAndClampsLocally) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    // The caller's screen may be larger than the local one, so the position is sent unchanged
    // while the local cursor stops at row 23, column 80.
    GotoXY(t.door, 30, 90);
    EXPECT_EQ(t.TakeReceived(), kEsc + "[30;90f");
    int row = 0, column = 0;
    t.door.Screen.ScrGetCursor(1, row, column);
    EXPECT_EQ(row, 23);
    EXPECT_EQ(column, 80);

    // Without graphics there is no sequence to send, and the local cursor stays put as well.
    t.s.GraphicsMode = 0;
    GotoXY(t.door, 2, 2);
    EXPECT_EQ(t.TakeReceived(), "");
    t.door.Screen.ScrGetCursor(1, row, column);
    EXPECT_EQ(row, 23);
}

TEST(ClearScreen, SendsAFormFeedAndForAnAnsiCallerTheAnsiClearAndResetsThePage) {
    const struct {
        float graphics;
        std::string_view sent;
    } cases[] = {{0, "\f"}, {1, "\f\x1b[2J\x1b[H"}};
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote(c.graphics);
        EmitText(t.door, "junk");
        t.TakeReceived();
        t.s.LinesShown = 12;
        ClearScreen(t.door);
        EXPECT_EQ(t.TakeReceived(), c.sent) << "graphics " << c.graphics;
        EXPECT_EQ(t.s.LinesShown, 0);
        EXPECT_EQ(t.Row(1), "");
    }
}

TEST(EraseLine, RubsOutBackToTheFirstColumnOnBothSides) {
    TestDoor t;
    t.StartRemote(1);
    EmitText(t.door, "abcd");
    t.TakeReceived();
    // The cursor stands in column 5 after "abcd", so reaching column 3 takes two rub-outs, and
    // EraseLine needs two more to reach column 1. Each steps back, overwrites with a blank and
    // steps back again.
    EraseToColumn(t.door, 3);
    EXPECT_EQ(t.TakeReceived(), "\b \b\b \b");
    EraseLine(t.door);
    EXPECT_EQ(t.TakeReceived(), "\b \b\b \b");
    EXPECT_EQ(t.Row(1), "");
}

TEST(LocalCall, NeverTouchesTheLine) {
    TestDoor t;
    t.StartLocal();
    // A local call reports a carrier although no line is open; otherwise the carrier checks would
    // take it for a dropped call.
    EXPECT_EQ(CarrierPresent(t.door), 1);
    DoorPrint(t.door, "hello", 1, 1, 10);
    ClearScreen(t.door);
    EXPECT_EQ(t.Caller().received, "");
    EXPECT_EQ(t.Caller().opens, 0);
}

TEST(Beep, RingsLocallyOnlyWithThePageBellOn) {
    TestDoor t;
    t.StartLocal();
    t.s.PageBell = 0;
    Beep(t.door);
    EXPECT_EQ(t.door.Screen.Image().BellCount, 0u);
    t.s.PageBell = -1;
    Beep(t.door);
    EXPECT_EQ(t.door.Screen.Image().BellCount, 1u);
}

TEST(Output, IsNeverLostWhenTheCallerIsSlow) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    // The line accepts nothing at first and the text is far longer than one refill of 1,000 bytes,
    // so the door must keep retrying and go on from the first unsent byte. A length other than
    // 30,000 would show bytes lost or sent twice.
    t.Caller().writeBudget = 0;
    t.Caller().refillBudget = 1000;
    const std::string big(30000, 'q');
    EmitText(t.door, big);
    t.Caller().writeBudget = SIZE_MAX;
    EXPECT_EQ(t.TakeReceived(), big);
}

TEST(Carrier, ALostCarrierEndsThroughCloseDoorLocally) {
    TestDoor t;
    t.StartRemote(1);
    t.Caller().DropCarrier();
    const auto code = t.Run([&] { DoorPrint(t.door, "anyone?", 0, 1, 7); });
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(t.s.CarrierLost, 1);
    EXPECT_EQ(t.s.BaudRate, 1);
    // The row depends on what the closing screen has printed before, so every row from 1 to 23 is
    // searched.
    bool shown = false;
    for (int row = 1; row <= 23; ++row)
        shown = shown || t.Row(row) == "Carrier Dropped...";
    EXPECT_TRUE(shown);
}

TEST(Carrier, ADroppedCallSignsOffAtOnceWithoutPagePauses) {
    TestDoor t;
    t.StartRemote(1);
    t.s.PageMode = 1;
    // 30 lines is past a full page, so the line end printed below would normally stop at the more
    // prompt. An unmoved clock shows that neither that prompt nor any other wait came in.
    t.s.LinesShown = 30;
    const std::int64_t start = t.os.clock.NowMs();
    t.Caller().DropCarrier();
    EXPECT_TRUE(t.Run([&] { DoorPrint(t.door, "x", 0, 1, 7); }).has_value());
    EXPECT_EQ(t.os.clock.NowMs(), start);
}

TEST(PauseSeconds, WatchesTheCarrierAllTheWhile) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    t.Caller().DropCarrier(start + 1500);
    EXPECT_TRUE(t.Run([&] { PauseSeconds(t.door, 5); }).has_value());
    EXPECT_EQ(t.s.CarrierLost, 1);
    // The drop falls between two whole seconds, and the pause ends at that very moment, not at the
    // next second or after all five.
    EXPECT_EQ(t.os.clock.NowMs(), start + 1500);
}

TEST(PauseSeconds, SleepsThroughKeysThatWait) {
    TestDoor t;
    t.StartLocal();
    t.SysopTypes("k");
    const std::int64_t start = t.os.clock.NowMs();
    PauseSeconds(t.door, 2);
    // A key already waiting does not cut the pause short: the full 2,000 ms pass.
    EXPECT_EQ(t.os.clock.NowMs(), start + 2000);
}

}  // namespace
}  // namespace kit
