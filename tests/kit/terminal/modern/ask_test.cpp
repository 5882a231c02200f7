/*
 * Checks the three ways to ask for input: one key, a line of text, and yes or no. Keys are queued
 * first, since each call reads until it has an answer, and the results are then read from the
 * caller's line or the sysop's screen. The prompts borrow session fields such as AllowedKeys,
 * InputColour and EchoMask, so the tests also check their values afterwards.
 */
#include "kit/terminal/modern/ask.h"

#include <gtest/gtest.h>

#include "tests/kit/terminal/terminal_checks.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::Count;
using testing::kLightCyan;
using testing::TestDoor;

TEST(HotKey, AnswersTheKeyAsTheMenuWritesItAndPutsTheAllowedKeysBack) {
    TestDoor t;
    t.StartRemote(1);
    t.s.AllowedKeys = "abc";
    t.TakeReceived();
    // The x is not among the keys and is passed over. The q is echoed as typed but returned as the
    // Q of "WQ".
    t.CallerTypes("xq");
    EXPECT_EQ(HotKey(t.door, "[W]rite, [Q]uit: ", "WQ"), 'Q');
    const std::string got = t.TakeReceived();
    EXPECT_NE(got.find("[W]rite, [Q]uit: "), std::string::npos) << got;
    EXPECT_TRUE(got.ends_with(kLightCyan + "q\r\n")) << got;
    EXPECT_EQ(t.Row(1), "[W]rite, [Q]uit: q");
    EXPECT_EQ(t.s.AllowedKeys, "abc");
    EXPECT_EQ(t.s.NonStop, 0);
}

TEST(HotKey, EnterIsAnAnswerOnlyWhenTheKeysHoldIt) {
    TestDoor t;
    t.StartLocal();
    t.SysopTypes("\r");
    EXPECT_EQ(HotKey(t.door, "Go? ", "G\r"), '\r');

    t.SysopTypes("\rg");
    EXPECT_EQ(HotKey(t.door, "Go? ", "G"), 'G');
    // The prompt was shown again in its place, not on a line of its own.
    EXPECT_EQ(t.Row(2), "Go? g");
    EXPECT_EQ(t.Row(3), "");
}

TEST(ReadLine, TakesAtMostTheWidthAndOnlyCharactersThatShow) {
    TestDoor t;
    t.StartRemote(1);
    t.s.InputColour = 11;
    t.TakeReceived();
    // The literal is split because a hex escape takes every hex digit after it: "\x01b" would be
    // one character, 0x1B.
    t.CallerTypes(
        "a\x01"
        "b\x07"
        "cdefgh\r");
    const std::string line =
        ReadLine(t.door, {.Prompt = "Your line", .Width = 5, .AnswerColour = Colour::White});
    // The two control characters take no room, so a to e fill the width of 5 and f, g and h are
    // dropped.
    EXPECT_EQ(line, "abcde");
    const std::string got = t.TakeReceived();
    EXPECT_NE(got.find("Your line"), std::string::npos);
    EXPECT_NE(got.find(" (     )"), std::string::npos);
    // Neither the typed bell nor the refused letters may sound at the caller's end.
    EXPECT_EQ(Count(got, "\a"), 0);
    EXPECT_EQ(t.s.InputColour, 11);
    EXPECT_EQ(t.s.AllowedKeys, t.s.AllKeys);
}

TEST(ReadLine, AMaskIsShownInPlaceOfEachCharacter) {
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    t.CallerTypes("secret\r");
    EXPECT_EQ(ReadLine(t.door, {.Prompt = "Password: ", .Mask = "*"}), "secret");
    EXPECT_EQ(t.TakeReceived(), "Password: ******\r\n");
    EXPECT_EQ(t.s.EchoMask, "");
}

// The capital letter in the brackets shows what Enter means. Enter itself adds nothing to the row,
// while an accepted letter is shown as typed; the x in the third case is ignored.
TEST(YesNo, EnterTakesTheAnswerGiven) {
    const struct {
        const char* keys;
        Answer onEnter;
        bool yes;
        const char* prompt;
    } cases[] = {
        {"\r", Answer::Yes, true, "Stay [Y/n]?"},
        {"\r", Answer::No, false, "Stay [y/N]?"},
        {"xn", Answer::Yes, false, "Stay [Y/n]? n"},
        {"Y", Answer::No, true, "Stay [y/N]? Y"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        t.SysopTypes(c.keys);
        EXPECT_EQ(YesNo(t.door, "Stay", c.onEnter), c.yes) << c.keys;
        EXPECT_EQ(t.Row(1), c.prompt);
    }
}

}  // namespace
}  // namespace kit
