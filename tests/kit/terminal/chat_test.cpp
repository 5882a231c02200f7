/*
 * Sysop chat is driven through DoorGetKey, and once through AwaitKey, with scripted keys on a fake
 * clock. Each test queues the keys of both sides first, many stamped with the time they come due,
 * then makes one blocking call that runs until the script lets it return. Afterwards it compares
 * the exact bytes the caller got, and in places the local screen or the session fields. The
 * sysop's ESC has to come due after the keys meant for the chat, because it ends it.
 */
#include "kit/terminal/chat.h"

#include <gtest/gtest.h>

#include "kit/terminal/colour.h"
#include "kit/terminal/input.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::FakeConsole;
using testing::TestDoor;

const std::string kF10 = FakeConsole::Extended(68);
const std::string kEsc = "\x1b";
const std::string kGreeting = "Hello, JOHN SMITH. This is Sam Sysop. ";
// Seen from row 1, the three line ends put the banner on row 4 and the next two put the greeting
// on row 6; the three that open kEnded then lead to row 9. The row numbers in the tests follow
// from this.
const std::string kStarted = "\r\n\r\n\r\nSysop started chat at 12:00\r\n\r\n" + kGreeting;
const std::string kEnded = "\r\n\r\n\r\nSysop ended chat at 12:00\r\n\r\n\r\n";

std::string Colour(int foreground) {
    return AnsiColour(static_cast<float>(foreground), 0);
}

std::string Times(std::string_view unit, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

// A call in plain text (no colour sequences), its clock at 12:00:00.
struct PlainCall {
    // The start-up output is thrown away so that a test's first TakeReceived holds only what its
    // own call sent. Key times are offsets from start, so it is read last.
    PlainCall() {
        t.StartRemote(0);
        t.TakeReceived();
        start = t.os.clock.NowMs();
    }
    TestDoor t;
    std::int64_t start;
};

// The greeting fills columns 1 to 38, so the caller's h lands in column 39 and the sysop's y in
// 40. The empty prompt still sends its colours, once before the chat and again after it, and the
// last Enter answers that second prompt.
TEST(Chat, BannersAndEachKeyInItsTypistsColour) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    const std::int64_t start = t.os.clock.NowMs();
    t.os.console.Type(kF10);
    // One second between the keys fixes their order by time, whichever side is read first.
    t.Caller().Feed("h", start + 1000);
    t.os.console.Type("y", start + 2000);
    t.os.console.Type(kEsc, start + 3000);
    t.Caller().Feed("\r", start + 4000);

    DoorGetKey(t.door, "", 0, 0, 14);

    const std::string prompt = Colour(14) + Colour(11) + Colour(11);
    EXPECT_EQ(t.TakeReceived(),
              prompt + "\r\n\r\n\r\n" + Colour(15) + "Sysop started chat at 12:00\r\n\r\n" +
                  Colour(10) + kGreeting + Colour(11) + "h" + Colour(10) + "y" + "\r\n\r\n\r\n" +
                  Colour(15) + "Sysop ended chat at 12:00\r\n\r\n\r\n" + prompt + "\r\n");
    EXPECT_EQ(t.Row(4), "Sysop started chat at 12:00");
    EXPECT_EQ(t.Attribute(4, 1), 15);
    EXPECT_EQ(t.Row(6), kGreeting + "hy");
    EXPECT_EQ(t.Attribute(6, 1), 10);
    EXPECT_EQ(t.Attribute(6, 39), 11);  // the caller's h
    EXPECT_EQ(t.Attribute(6, 40), 10);  // the sysop's y
    EXPECT_EQ(t.Row(9), "Sysop ended chat at 12:00");
    EXPECT_EQ(t.Attribute(9, 1), 15);
}

TEST(Chat, LineEndsFiveChatsAtOnceAndReturnsAtItsEnd) {
    PlainCall call;
    TestDoor& t = call.t;
    t.s.InputLine = "kept";
    // Counting from zero shows that the 25 line ends typed in the chat add nothing; with them the
    // figure would be at least 25.
    t.s.LinesShown = 0;
    // Enough lines to page twice over, were they counted.
    t.CallerTypes("one" + Times("\r", 25) + "two");
    t.os.console.Type(kEsc, call.start + 1000);

    // The 5 opens the chat without an F10, and the call returns when the chat ends, with no prompt
    // sent and no key awaited.
    DoorGetKey(t.door, "Never shown", 5, -1, 14);

    EXPECT_EQ(t.TakeReceived(), kStarted + "one" + Times("\r\n", 25) + "two" + kEnded);
    EXPECT_EQ(t.s.InputLine, "kept");
    // Three line ends and the banner's one at the start, two and one at the end.
    EXPECT_EQ(t.s.LinesShown, 11);
}

TEST(Chat, WrapsAtColumn79MovingThePartialWord) {
    PlainCall call;
    TestDoor& t = call.t;
    t.os.console.Type(kF10);
    // The greeting leaves the cursor at column 39: forty keys bring it to 79.
    const std::string line = std::string(34, 'x') + " parti";
    t.CallerTypes(line + "al\r");
    // A line without a blank stays as it is; a later key after waiting at
    // column 79 goes on from there.
    const std::string unbroken(78, 'y');
    t.CallerTypes(unbroken);
    t.Caller().Feed("z", call.start + 500);
    t.os.console.Type(kEsc, call.start + 1000);

    DoorGetKey(t.door, "", 5, 0, 14);

    // Six rub-outs take back the blank and the five letters of "parti", which is then sent again
    // on the next row, where "al" completes it.
    EXPECT_EQ(t.TakeReceived(), kStarted + line + Times("\b \b", 6) + "\r\nparti" + "al\r\n" +
                                    unbroken + "z" + kEnded);
    EXPECT_EQ(t.Row(6), kGreeting + std::string(34, 'x'));
    EXPECT_EQ(t.Row(7), "partial");
    EXPECT_EQ(t.Row(8), unbroken + "z");
}

// Only full minutes count: 230 seconds give 3, 59 give 0. The case from 23:58:30 ends at 00:02:20,
// so the length must come out right across midnight too.
TEST(Chat, CreditsTheWholeMinutesOfTheChat) {
    const struct {
        int hour, minute, second;
        int chatSeconds;
        float credit;
    } cases[] = {
        {12, 0, 0, 230, 3},  // 3 minutes 50 seconds
        {23, 58, 30, 230, 3},
        {12, 0, 0, 59, 0},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.os.clock.SetTimeOfDay(c.hour, c.minute, c.second);
        t.StartLocal();
        // Read after the start and before the chat, so the difference is the chat's credit alone.
        const float deadline = t.s.SessionDeadline;
        t.os.console.Type(kF10);
        t.os.console.Type(kEsc, t.os.clock.NowMs() + c.chatSeconds * 1000);

        DoorGetKey(t.door, "", 5, 0, 14);

        EXPECT_EQ(t.s.SessionDeadline, deadline + c.credit) << c.hour << ":" << c.minute;
        EXPECT_EQ(t.s.TimeCredit, c.credit) << c.hour << ":" << c.minute;
    }
}

// Inside the chat neither the allowed keys nor the mask apply, so "hi" goes out as typed.
// Afterwards both hold again: x is refused, y is taken and echoed as "*".
TEST(Chat, TakesEveryKeyOfTheCallerAndPutsTheInputsLimitsBack) {
    PlainCall call;
    TestDoor& t = call.t;
    t.s.AllowedKeys = "YyNn";
    t.s.EchoMask = "*";
    t.os.console.Type(kF10);
    // The caller's ESC is a key like any other; only the sysop's ends the chat.
    t.CallerTypes("hi" + kEsc + "!");
    t.os.console.Type(kEsc, call.start + 1000);
    t.Caller().Feed("xy", call.start + 2000);

    DoorGetKey(t.door, "Go? ", 0, -1, 14);

    EXPECT_EQ(t.TakeReceived(), "Go? " + kStarted + "hi" + kEsc + "!" + kEnded + "Go? *\r\n");
    EXPECT_EQ(t.s.InputLine, "y");
    EXPECT_EQ(t.s.AllowedKeys, "YyNn");
    EXPECT_EQ(t.s.EchoMask, "*");
}

// The "ab" typed before F10 survives the chat and is shown again behind the repeated prompt, so
// "c" completes it to "abc". The three line ends after the closing banner on row 9 put that prompt
// on row 12.
TEST(Chat, AHalfTypedAnswerComesBackAfterThePrompt) {
    PlainCall call;
    TestDoor& t = call.t;
    t.CallerTypes("ab");
    t.os.console.Type(kF10, call.start + 1000);
    t.os.console.Type(kEsc, call.start + 2000);
    t.Caller().Feed("c\r", call.start + 3000);

    DoorGetKey(t.door, "Name? ", 0, 10, 14);

    EXPECT_EQ(t.TakeReceived(), "Name? ab" + kStarted + kEnded + "Name? abc\r\n");
    EXPECT_EQ(t.s.InputLine, "abc");
    EXPECT_EQ(t.Row(12), "Name? abc");
}

// AwaitKey handles the chat inside its wait and returns only the key that follows it; that q is
// not echoed.
TEST(Chat, TheDoorsOwnKeyLoopChatsOnF10) {
    PlainCall call;
    TestDoor& t = call.t;
    t.os.console.Type(kF10);
    t.SysopTypes("hi");
    t.os.console.Type(kEsc, call.start + 1000);
    t.Caller().Feed("q", call.start + 2000);

    EXPECT_EQ(AwaitKey(t.door), "q");
    EXPECT_EQ(t.TakeReceived(), kStarted + "hi" + kEnded);
}

}  // namespace
}  // namespace kit
