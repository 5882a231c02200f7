/*
 * Checks printing with a Paint, a Literal or a Format result, by the bytes the caller receives and
 * by the local screen. A door's own text has its @ codes acted on, while a Literal goes out as
 * typed. TakeReceived empties what has arrived, so the call after StartRemote keeps start-up bytes
 * out of the next comparison.
 */
#include "kit/terminal/modern/print.h"

#include <gtest/gtest.h>

#include "tests/kit/terminal/terminal_checks.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::kLightCyan;
using testing::kYellow;
using testing::TestDoor;

// Blink counts as 8 on the background: White on Blue with Blink gives 15 and 1 + 8 = 9. Bright
// adds 8 to a dark foreground, so Cyan 3 becomes 11, and leaves Yellow, already 14, as it is.
TEST(Paint, NamesTheColoursWithBrightAndBlinkAsAttributes) {
    const struct {
        Paint paint;
        int foreground, background;
    } cases[] = {
        {Colour::Yellow, 14, 0},
        {Colour::Cyan | Bright, 11, 0},
        {Colour::Yellow | Bright, 14, 0},
        {Paint(Colour::White, Colour::Blue) | Blink, 15, 9},
        {Colour::Red | Blink, 4, 8},
        {Paint(Colour::Black, Colour::Grey), 0, 7},
        {Paint(Colour::Blue, Colour::White), 1, 15},  // a bright background blinks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.paint.ForegroundNumber(), c.foreground);
        EXPECT_EQ(c.paint.BackgroundNumber(), c.background);
        EXPECT_FALSE(c.paint.KeepsColour());
    }
    EXPECT_TRUE(Paint().KeepsColour());
}

TEST(Print, CodesActInADoorsTextAndNotInALiteral) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    // The "@" and the character after it take no part in a door's own text.
    PrintLine(t.door, "@X0Ba@b.com");
    EXPECT_EQ(t.TakeReceived(), kLightCyan + "a.com\r\n");

    const std::string typed = "a@b.com @X0C @CLS@ @@";
    PrintLine(t.door, Literal(typed), Colour::Yellow);
    EXPECT_EQ(t.TakeReceived(), kYellow + typed + "\r\n");
    EXPECT_EQ(t.Row(2), typed);
    EXPECT_EQ(t.Attribute(2, 1), 0x0E);
    EXPECT_EQ(t.s.LinesShown, 2);
}

TEST(Print, APaintIsSelectedOnBothSidesAndNoPaintKeepsTheColour) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    Print(t.door, "x", Paint(Colour::White, Colour::Blue) | Blink);
    EXPECT_EQ(t.TakeReceived(), "\x1b[1;37;44;5mx");
    // 0x9F is the blink bit 0x80, background 1 as 0x10 and foreground 15 as 0x0F.
    EXPECT_EQ(t.Attribute(1, 1), 0x9F);
    Print(t.door, Literal("y"));
    EXPECT_EQ(t.TakeReceived(), "y");
    EXPECT_EQ(t.Attribute(1, 2), 0x9F);
}

TEST(Format, NumbersWithoutTheLeadingBlankAndArgumentsAsTyped) {
    TestDoor t;
    t.StartLocal();
    PrintLine(t.door, Format("node {}: {} wrote {}", 1, "ann@home", "@CLS@"));
    EXPECT_EQ(t.Row(1), "node 1: ann@home wrote @CLS@");
}

TEST(Print, ALiteralWatchesTheTimeAsEveryPrintDoes) {
    TestDoor t;
    t.StartRemote(1);
    // The deadline is in minutes since midnight: 12 * 60 = 720 is already reached, so the print
    // itself must end the call, and Run then returns a value.
    t.s.SessionDeadline = 12 * 60;  // the clock stands at 12:00
    t.TakeReceived();
    EXPECT_TRUE(t.Run([&] { Print(t.door, Literal("late")); }).has_value());
    EXPECT_NE(t.TakeReceived().find("Sorry, but your time is up!"), std::string::npos);
}

}  // namespace
}  // namespace kit
