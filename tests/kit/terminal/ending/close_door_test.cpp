/*
 * The sign-off of CloseDoor is checked for its text, colours and duration, and for the state in
 * which it leaves the call. Closing drops earlier output, runs CloseDoor to its exit code of 0 and
 * answers only what the closing sent.
 */
#include "kit/terminal/ending/close_door.h"

#include <gtest/gtest.h>

#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

std::string Closing(TestDoor& t) {
    t.TakeReceived();
    const auto code = t.Run([&] { CloseDoor(t.door); });
    EXPECT_EQ(code, 0);
    return t.TakeReceived();
}

TEST(CloseDoor, TheKitsSignOffTakesThreeSeconds) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    EXPECT_EQ(
        Closing(t),
        "Closing Door . . . Click!\r\nReturning you to Test Board . . . Please wait . . .\r\n");
    EXPECT_EQ(t.os.clock.NowMs() - start, 3000);
}

// 14 and 9 are used as given. 0 and 16 are not, and each line then takes a colour of its own:
// bright green for the first, bright magenta for the second.
TEST(CloseDoor, TheProgramsLinesInTheirColours) {
    const struct {
        float colour1, colour2;
        const char* first;
        const char* second;
    } cases[] = {
        {14, 9, "\x1b[1;33;40mBye\r\n", "\x1b[1;34;40mSee you\r\n"},
        {0, 16, "\x1b[1;32;40mBye\r\n", "\x1b[1;35;40mSee you\r\n"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote(1);
        t.s.GoodbyeLine1 = "Bye";
        t.s.GoodbyeLine2 = "See you";
        t.s.GoodbyeColour1 = c.colour1;
        t.s.GoodbyeColour2 = c.colour2;
        EXPECT_EQ(Closing(t), std::string(c.first) + c.second);
    }
}

// The -1 silences the goodbye even though a line is set, and the carrier stays up.
TEST(CloseDoor, ColourMinusOneSaysNothingAndTheCallGoesOn) {
    TestDoor t;
    t.StartRemote(0);
    t.s.GoodbyeLine1 = "Bye";
    t.s.GoodbyeColour1 = -1;
    EXPECT_EQ(Closing(t), "");
    EXPECT_EQ(t.Caller().restores, 1);  // the port is given back as found
    EXPECT_TRUE(t.Caller().CarrierUp());
}

}  // namespace
}  // namespace kit
