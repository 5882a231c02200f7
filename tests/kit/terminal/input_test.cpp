/*
 * Key input is tested with queued keys: DoorGetKey leaves its answer in InputLine and echoes to
 * the caller, while AwaitKey returns a single key. A limit of -1 asks DoorGetKey for one key
 * without Enter, 0 for a line of any length and a positive number for a line of at most that many
 * characters. The time tests run on a fake clock, so waits of several minutes can be measured
 * exactly.
 */
#include "kit/terminal/input.h"

#include <gtest/gtest.h>

#include <utility>

#include "kit/terminal/time_check.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

const std::string kEsc = "\x1b";

// The x is not allowed, so it is dropped without an echo; the y ends the call without an Enter.
TEST(DoorGetKey, OneKeyFromTheAllowedOnes) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    t.s.AllowedKeys = "YyNn";
    t.CallerTypes("xy");
    DoorGetKey(t.door, "Go? ", 0, -1, 14);
    EXPECT_EQ(t.s.InputLine, "y");
    EXPECT_EQ(t.TakeReceived(), "Go? y\r\n");
}

// The prompt leaves only when the door waits; a caller quick to answer it
// gets the answer in while the output is still being flushed.
TEST(DoorGetKey, AKeySentInAnswerToThePromptEndsTheWaitAtOnce) {
    TestDoor t;
    t.StartRemote(0);
    bool answered = false;
    t.Caller().onWrite = [&] {
        // The exchange lets only the first write trigger an answer; later writes, such as the
        // echo, add no more keys.
        if (!std::exchange(answered, true)) t.CallerTypes("y");
    };
    const std::int64_t start = t.os.clock.NowMs();
    DoorGetKey(t.door, "Go? ", 0, -1, 14);
    EXPECT_EQ(t.s.InputLine, "y");
    EXPECT_EQ(t.os.waits, 0);
    EXPECT_EQ(t.os.clock.NowMs(), start) << "slept with the key in the ring";
}

TEST(DoorGetKey, NonStopLeavesOutTheLineEndOnce) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    t.s.NonStop = 1;
    t.CallerTypes("a");
    DoorGetKey(t.door, "", 0, -1, 14);
    EXPECT_EQ(t.TakeReceived(), "a");
    EXPECT_EQ(t.s.NonStop, 0);
}

// The first backspace meets an empty line and sends nothing. "abc" fills the limit of 3, so d is
// dropped without an echo; the next backspace removes c, and x fits again.
TEST(DoorGetKey, LineEditingWithALimit) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    t.CallerTypes(
        "\b"
        "abcd\bx\r");
    DoorGetKey(t.door, "", 0, 3, 14);
    EXPECT_EQ(t.s.InputLine, "abx");
    EXPECT_EQ(t.TakeReceived(), "abc\b \bx\r\n");
    EXPECT_EQ(t.Row(1), "abx");
}

// The mask changes only the echo: InputLine keeps the real "pw" while the caller sees two stars.
TEST(DoorGetKey, NoLimitAndMaskedEcho) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    const std::string longLine(200, 'k');
    t.CallerTypes(longLine + "\r");
    DoorGetKey(t.door, "", 0, 0, 14);
    EXPECT_EQ(t.s.InputLine, longLine);

    t.TakeReceived();
    t.s.EchoMask = "*";
    t.CallerTypes("pw\r");
    DoorGetKey(t.door, "", 0, 10, 14);
    EXPECT_EQ(t.s.InputLine, "pw");
    EXPECT_EQ(t.TakeReceived(), "**\r\n");
}

TEST(DoorGetKey, CrLfAndCrNulAreOneEnter) {
    TestDoor t;
    t.StartRemote(0);
    // The explicit length of 8 is needed because the text contains a NUL, at which a plain literal
    // would end.
    t.CallerTypes(std::string("a\r\nb\r\0c\r", 8));
    DoorGetKey(t.door, "", 0, 0, 14);
    EXPECT_EQ(t.s.InputLine, "a");
    // The LF behind the first CR is still unread here; if it counted as a second Enter, this call
    // would return an empty line.
    DoorGetKey(t.door, "", 0, 0, 14);
    EXPECT_EQ(t.s.InputLine, "b");
    DoorGetKey(t.door, "", 0, 0, 14);
    EXPECT_EQ(t.s.InputLine, "c");
}

// DEL removes the p, the colour sequence is swallowed whole, and the Delete key's sequence removes
// the o, so "Hell!" remains. In the second part the lower-case b is refused as well, which leaves
// C as the first key accepted.
TEST(DoorGetKey, DelRubsOutAndAKeySequenceIsNeverLetters) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    t.CallerTypes("Hellp\x7fo\x1b[5;31m\x1b[3~!\r");
    DoorGetKey(t.door, "", 0, 0, 14);
    EXPECT_EQ(t.s.InputLine, "Hell!");
    EXPECT_EQ(t.TakeReceived(), "Hellp\b \bo\b \b!\r\n");

    t.s.AllowedKeys = "ABC";
    t.CallerTypes("\x1b[A\x1bOBb\x1b[15~C");
    DoorGetKey(t.door, "", 0, -1, 14);
    EXPECT_EQ(t.s.InputLine, "C") << "Up and Down are not A and B";
}

// The caller's key is not lost when the sysop's wins; the next call gets it.
TEST(DoorGetKey, TheLocalKeyComesFirst) {
    TestDoor t;
    t.StartRemote(0);
    t.CallerTypes("r");
    t.SysopTypes("l");
    DoorGetKey(t.door, "", 0, -1, 14);
    EXPECT_EQ(t.s.InputLine, "l");
    DoorGetKey(t.door, "", 0, -1, 14);
    EXPECT_EQ(t.s.InputLine, "r");
}

TEST(DoorGetKey, ShowsThePromptAndTypedTextInTheInputColour) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    t.CallerTypes("\r");
    DoorGetKey(t.door, "Name", 0, 5, 14);
    EXPECT_EQ(t.TakeReceived(),
              kEsc + "[1;33;40mName" + kEsc + "[1;36;40m" + kEsc + "[1;36;40m\r\n");
}

TEST(DoorGetKey, DropsACallerWhoTypesNothingAllowedForFiveMinutes) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    t.s.AllowedKeys = "12";
    t.s.GoodbyeColour1 = -1;
    // The refused keys come at 10, 70, 130, 190 and 250 seconds. None of them renews the limit, so
    // the call still ends at exactly 300.
    for (int second = 10; second < 300; second += 60)
        t.Caller().Feed("x", start + second * 1000);
    t.TakeReceived();
    const auto code = t.Run([&] { DoorGetKey(t.door, "", 0, -1, 14); });
    // A call that ran and ended: exit code 0, the log says how.
    ASSERT_EQ(code, 0);
    EXPECT_EQ(t.door.Ending, CallEnding::Inactivity);
    EXPECT_EQ(t.os.clock.NowMs() - start, 300'000);
    EXPECT_NE(t.TakeReceived().find("Sorry, but your keyboard time has expired!\a\r\n"),
              std::string::npos);
}

// The gaps of 200 and 250 seconds are each below the limit of 300, though together they exceed it;
// only a renewal at the "a" lets the Enter arrive in time.
TEST(DoorGetKey, AnAcceptedKeyRenewsTheInactivityLimit) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    t.Caller().Feed("a", start + 200'000);
    t.Caller().Feed("\r", start + 450'000);
    EXPECT_FALSE(t.Run([&] { DoorGetKey(t.door, "", 0, 0, 14); }).has_value());
    EXPECT_EQ(t.s.InputLine, "a");
}

TEST(CheckTime, WarnsAtFiveThreeAndOneMinutesThenEnds) {
    TestDoor t;
    t.StartRemote(0);
    t.s.MinutesAllowed = 6;
    // The deadline is in minutes since midnight: 726 is 12:06, six minutes ahead.
    t.s.SessionDeadline = static_cast<float>(12 * 60 + 6);  // the clock stands at 12:00
    // Raised to an hour, because the usual five minutes without a key would end the call before
    // its time ran out.
    t.s.InactivitySeconds = 3600;
    t.TakeReceived();
    const auto code = t.Run([&] { DoorGetKey(t.door, "", 0, -1, 14); });
    ASSERT_TRUE(code.has_value());
    const std::string got = t.TakeReceived();
    const std::size_t five = got.find("You have 5 minutes remaining.\a\r\n");
    const std::size_t three = got.find("You have 3 minutes remaining.");
    const std::size_t one = got.find("You have 1 minute remaining.");
    const std::size_t up = got.find("\r\n\r\nSorry, but your time is up!\a\r\n");
    EXPECT_NE(five, std::string::npos);
    EXPECT_LT(five, three);
    EXPECT_LT(three, one);
    EXPECT_LT(one, up);
    EXPECT_EQ(got.find("You have 4"), std::string::npos);
    EXPECT_EQ(t.s.LastTimeWarning, 99);
}

// With 3 minutes left the warning for 5 is skipped, not made up for. With 0 the call ends at once,
// so CheckTime is run inside Run.
TEST(CheckTime, GivesOnlyTheWarningsStillAhead) {
    const struct {
        float left;
        const char* first;
        float warning;
    } cases[] = {
        {3, "You have 3 minutes remaining.", 3},
        {0, "Sorry, but your time is up!", 99},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote(0);
        t.TakeReceived();
        t.Run([&] { CheckTime(t.door, c.left); });
        const std::string got = t.TakeReceived();
        EXPECT_NE(got.find(c.first), std::string::npos) << c.left;
        EXPECT_EQ(got.find("5 minutes"), std::string::npos);
        EXPECT_EQ(t.s.LastTimeWarning, c.warning);
    }
}

// After the 5 minutes are added 15 remain, so taking 100 takes only those 15 and the deadline
// stops at the present time. The credit keeps the sum of what was really applied: 5 - 15 = -10.
TEST(AdjustTime, TakesAtMostTheTimeLeft) {
    TestDoor t;
    t.StartLocal();
    t.s.SessionDeadline = 12 * 60 + 10;
    AdjustTime(t.door, 5);
    EXPECT_EQ(t.s.SessionDeadline, 12 * 60 + 15);
    AdjustTime(t.door, -100);
    EXPECT_EQ(t.s.SessionDeadline, 12 * 60);
    EXPECT_EQ(t.s.TimeCredit, -10);
}

// Without this a backspace would wipe a character of the prompt in front of the input.
TEST(RubOut, DoesNothingToAnEmptyText) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    std::string text;
    RubOut(t.door, text);
    EXPECT_EQ(t.TakeReceived(), "");
}

// Unlike DoorGetKey, which keeps the caller's key for the next call, this wait drops it when a
// local key arrives in the same pass.
TEST(AwaitKey, BlocksUntilAKeyAndTakesTheLocalOneFirstWhenAsked) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    t.Caller().Feed("r", start + 5000);
    t.os.console.Type("l", start + 5000);
    t.s.GoodbyeColour1 = -1;
    EXPECT_EQ(AwaitKey(t.door, true), "l");
    EXPECT_EQ(t.os.clock.NowMs(), start + 5000);
    // The caller's key read in the same pass was dropped: the next wait ends
    // only with the inactivity limit.
    EXPECT_TRUE(t.Run([&] { AwaitKey(t.door); }).has_value());
    EXPECT_EQ(t.os.clock.NowMs(), start + 305'000);
}

// F4 is carried out as a command and yields no key to return, so it does not displace the caller's
// r as an ordinary local key would.
TEST(AwaitKey, ASysopKeyNeverCostsTheCallerAKey) {
    TestDoor t;
    t.StartRemote(0);
    t.CallerTypes("r");
    t.os.console.Type(testing::FakeConsole::Extended(62));  // F4
    EXPECT_EQ(AwaitKey(t.door, true), "r");
    EXPECT_EQ(t.s.PageBell, -1);  // toggled on
}

}  // namespace
}  // namespace kit
