/*
 * Checks the calls that ask the caller for something and the ones that print with colours of their
 * own. For the prompts, keys are typed ahead or timed to come later, and the tests compare the
 * drawing, the echo and the answer left in InputLine. For the coloured prints they read the
 * attribute of each cell locally, or the ANSI sequences on the line. PollKey and PrintList show
 * how keys are picked up while the door goes on working, with the local keyboard taking
 * precedence.
 */
#include "kit/terminal/prompts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/terminal/input.h"
#include "tests/kit/terminal/terminal_checks.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using namespace testing;

// True when the operation returned instead of ending the door.
bool Runs(TestDoor& t, const std::function<void()>& body) {
    // Run gives an exit code when the door ended inside the body and nothing when the body
    // returned.
    return !t.Run(body).has_value();
}

TEST(PromptField, DrawsTheFieldAndReadsAtMostWidthCharacters) {
    const struct {
        float graphics;
        // The longest answer taken; 0 means no limit.
        float width;
        const char* hint;
        float hintColour;
        std::string drawing;  // what the caller gets before the first typed key
        const char* answer;
    } cases[] = {
        {1, 5, "", 7,
         kYellow + "Name" + kGrey + kWhite + " (     )" + Repeat(kLightCyan + kCursorLeft, 6) +
             kWhite + kLightCyan + kLightCyan,
         "abcde"},
        // Width 0: " ()", the cursor onto the ")", and no limit.
        {1, 0, "!", 13,
         kYellow + "Name" + kLightMagenta + "!" + kWhite + " ()" + kLightCyan + kCursorLeft +
             kWhite + kLightCyan + kLightCyan,
         "abcdefgh"},
        {0, 3, "", 7, "Name ? ", "abc"},
        {0, 0, ":", 10, "Name: ? ", "abcdefgh"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote(c.graphics);
        // Eight characters for each case: a width of 5 keeps "abcde", and the rest is neither
        // echoed nor stored. The limit also holds for a plain caller, who sees no brackets.
        t.CallerTypes("abcdefgh\r");
        ASSERT_TRUE(
            Runs(t, [&] { PromptField(t.door, "Name", c.hint, c.hintColour, c.width, 14); }));
        const std::string what =
            "graphics " + std::to_string(c.graphics) + " width " + std::to_string(c.width);
        EXPECT_EQ(t.TakeReceived(), c.drawing + c.answer + "\r\n") << what;
        EXPECT_EQ(t.s.InputLine, c.answer) << what;
    }
}

TEST(PromptField, PutsTheLocalCursorInsideTheBrackets) {
    TestDoor t;
    t.StartLocal();
    // The keys come a second later, so the console is painted with the empty field first and
    // lastShown holds that picture.
    t.os.console.TypeText("ann\r", t.os.clock.NowMs() + 1000);
    ASSERT_TRUE(Runs(t, [&] { PromptField(t.door, "Name", "", 7, 5, 14); }));
    const ScreenImage& waiting = t.os.console.lastShown;
    // One column more than the field, to see that nothing stands behind the closing bracket.
    EXPECT_EQ(ShownRow(waiting, 1, 13), "Name (     ) ");
    // The image counts rows and columns from 0, the session and Row from 1.
    EXPECT_EQ(waiting.CursorRow, 0);
    EXPECT_EQ(waiting.CursorColumn, 6);  // column 7, right after "("
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(ShownAttribute(waiting, 1, column), 14);
    for (int column = 5; column <= 12; ++column)
        EXPECT_EQ(ShownAttribute(waiting, 1, column), 15);
    EXPECT_EQ(t.Row(1), "Name (ann  )");
    // The answer is typed in colour 11, while the brackets around it keep 15.
    EXPECT_EQ(t.Attribute(1, 7), 11);
    EXPECT_EQ(t.s.InputLine, "ann");
}

TEST(PromptRuler, StandsTheDashesOverTheAnswer) {
    TestDoor t;
    t.StartLocal();
    t.SysopTypes(std::string(35, 'x') + "\r");
    ASSERT_TRUE(Runs(t, [&] { PromptRuler(t.door, "Subject: ", 30, 9, 14); }));
    // The prompt is 9 characters long, so the answer starts in column 10. The bracket stands one
    // column before it, the 30 dashes cover columns 10 to 39 and the closing bracket is in column
    // 40.
    EXPECT_EQ(t.Row(1), std::string(8, ' ') + "(" + std::string(30, '-') + ")");
    // Of the 35 typed characters the first 30 are kept.
    EXPECT_EQ(t.Row(2), "Subject: " + std::string(30, 'x'));
    EXPECT_EQ(t.s.InputLine, std::string(30, 'x'));
    // No centring may be left over, or the next print would be moved.
    EXPECT_EQ(t.s.CentreColumn, 0);
    EXPECT_EQ(t.Attribute(1, 9), 9);
    EXPECT_EQ(t.Attribute(1, 40), 9);
    EXPECT_EQ(t.Attribute(2, 1), 14);
    EXPECT_EQ(t.Attribute(2, 10), 11);
}

TEST(PromptRuler, SendsTheRulerThenThePrompt) {
    TestDoor t;
    t.StartRemote();
    t.CallerTypes("Hi\r");
    ASSERT_TRUE(Runs(t, [&] { PromptRuler(t.door, "To: ", 3, 9, 14); }));
    EXPECT_EQ(t.TakeReceived(),
              kLightBlue + "   (---)\r\n" + kYellow + "To: " + kLightCyan + kLightCyan + "Hi\r\n");
}

TEST(PrintPlain, CentresWithoutAColourChange) {
    TestDoor t;
    t.StartRemote();
    t.s.ForeColour = 12;
    t.s.CentreColumn = 10;
    PrintPlain(t.door, "Hi @X0Ethere", 2);
    // Column 10 means nine blanks. No sequence is sent for the current colour 12, but a code
    // inside the text still works.
    EXPECT_EQ(t.TakeReceived(), std::string(9, ' ') + "Hi " + kYellow + "there\r\n\r\n");
    EXPECT_EQ(t.s.CentreColumn, 0);
    EXPECT_EQ(t.s.LinesShown, 2);
}

// The colours "Press [Q] to quit" gets with base 7, character by character.
const std::vector<int> kPressQColours = {11, 10, 10, 10, 10, 10, 15, 11, 15,
                                         15, 10, 10, 10, 10, 10, 10, 10};

TEST(PrintAutoColour, ColoursEachCharacterByItsClass) {
    // With base 7 capitals get 11, small letters 10, digits 12 and brackets 15, and a blank keeps
    // the colour before it. A class whose colour equals the base gets another one: with base 11
    // the "A" turns 14, with base 10 the "b" turns 13, with base 12 the "1" turns 9.
    const struct {
        const char* text;
        float base;
        std::vector<int> colours;
    } cases[] = {
        {"Press [Q] to quit", 7, kPressQColours},
        {"<x-1>", 12, {15, 10, 13, 9, 15}},
        {"(a b)", 7, {15, 10, 10, 10, 15}},
        {"A a 1", 11, {14, 14, 10, 10, 12}},
        {"b9", 10, {13, 12}},
        {"Go: $5!", 7, {11, 10, 14, 14, 14, 12, 14}},
        {"{#}-x", 7, {15, 13, 15, 15, 10}},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        PrintAutoColour(t.door, c.text, c.base, 0);
        EXPECT_EQ(t.Row(1), c.text);
        for (std::size_t i = 0; i < c.colours.size(); ++i)
            EXPECT_EQ(t.Attribute(1, static_cast<int>(i) + 1), c.colours[i])
                << c.text << " at " << i;
    }
}

TEST(PrintAutoColour, EveryCharacterTravelsWithTheLastColourSequence) {
    const std::map<int, std::string> ansi = {{10, kLightGreen}, {11, kLightCyan}, {15, kWhite}};
    const std::string text = "Press [Q] to quit";
    std::string coloured;
    // The sequence is repeated before each character, even where the colour stays the same, as
    // between the letters of "ress".
    for (std::size_t i = 0; i < text.size(); ++i)
        coloured += ansi.at(kPressQColours[i]) + text[i];
    const struct {
        float graphics;
        std::string received;
    } cases[] = {
        {1, coloured + "\r\n"},
        {0, text + "\r\n"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote(c.graphics);
        PrintAutoColour(t.door, text, 7, 1);
        EXPECT_EQ(t.TakeReceived(), c.received) << "graphics " << c.graphics;
    }
}

TEST(PrintRainbow, CyclesThroughTheBrightColours) {
    // The cycle is 9, 11, 10, 14, 12, 13 and back to 9. The first character already gets the
    // colour after the start, so 9 begins with 11, and the seventh character repeats the first. A
    // start that is not in the cycle, such as 3 or 15, is used throughout.
    const struct {
        float start;
        std::vector<int> colours;
    } cases[] = {
        {9, {11, 10, 14, 12, 13, 9, 11}},
        {13, {9, 11, 10, 14, 12, 13, 9}},
        {3, {3, 3, 3, 3, 3, 3, 3}},
        {15, {15, 15, 15, 15, 15, 15, 15}},
        // Outside the table the start colour stays; -5 keeps the current colour.
        {-5, {7, 7, 7, 7, 7, 7, 7}},
        {16, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartLocal();
        PrintRainbow(t.door, "ABCDEFG", 0, 0, c.start);
        EXPECT_EQ(t.Row(1), "ABCDEFG");
        for (std::size_t i = 0; i < c.colours.size(); ++i)
            EXPECT_EQ(t.Attribute(1, static_cast<int>(i) + 1), c.colours[i])
                << "start " << c.start << " at " << i;
    }
}

TEST(PrintRainbow, RingsAfterTheLineEnds) {
    TestDoor t;
    t.StartRemote();
    PrintRainbow(t.door, "AB", 1, 1, 9);
    // The other way round from DoorPrint, which rings before its line ends. Start 9 gives "A"
    // colour 11 and "B" colour 10.
    EXPECT_EQ(t.TakeReceived(), kLightCyan + "A" + kLightGreen + "B\r\n\a");
}

TEST(PollKey, TakesAKeyFromEitherSideWithoutWaiting) {
    const struct {
        const char* remote;
        const char* local;
        const char* key;
    } cases[] = {
        {"r", "l", "l"},
        {"r", "", "r"},
        {"", "l", "l"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote();
        // An old answer, to show that a poll without a key empties InputLine too.
        t.s.InputLine = "old";
        t.CallerTypes(c.remote);
        t.SysopTypes(c.local);
        EXPECT_EQ(PollKey(t.door), c.key);
        EXPECT_EQ(t.s.InputLine, c.key);
        // A remote key read in the same poll as a local one is lost.
        EXPECT_EQ(PeekRemoteKey(t.door), "");
        EXPECT_EQ(t.os.waits, 0);
    }
}

TEST(PrintList, StopsAfterTheLineAfterWhichAnAbortKeyCame) {
    const std::vector<std::string> lines = {"one", "two", "three"};
    // One key is read after each line, before its line end, so an abort leaves the last line open.
    // With "x " the x is used up after "one" and the blank stops the list after "two". Blank,
    // Ctrl-X and Ctrl-K abort; with noAbort set the blank has no effect.
    const struct {
        const char* caller;
        const char* sysop;
        float noAbort;
        float count;
        std::string received;
    } cases[] = {
        {"", "", 0, 3, "one\r\ntwo\r\nthree\r\n"},
        {"", "", 0, 2, "one\r\ntwo\r\n"},
        {" ", "", 0, 3, "one"},
        {"x ", "", 0, 3, "one\r\ntwo"},
        {"x\x18", "", 0, 3, "one\r\ntwo"},
        {"", "\x0b", 0, 3, "one"},
        {"", "x ", 0, 3, "one\r\ntwo"},
        {" ", "", 1, 3, "one\r\ntwo\r\nthree\r\n"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote();
        t.s.NoAbortDisplay = c.noAbort;
        t.CallerTypes(c.caller);
        t.SysopTypes(c.sysop);
        // The 0 turns centring off, and the count may be smaller than the list: 2 prints two of
        // the three lines.
        PrintList(t.door, lines, 0, c.count);
        EXPECT_EQ(t.TakeReceived(), c.received)
            << "caller '" << c.caller << "' sysop '" << c.sysop << "' no abort " << c.noAbort;
    }
}

TEST(PrintList, CentresEachLine) {
    TestDoor t;
    t.StartLocal();
    PrintList(t.door, {"Hello", "Hi"}, 1, 2);
    // Each line is measured by itself: "Hello" starts in column 37, "Hi" in column 39.
    EXPECT_EQ(t.Row(1), std::string(36, ' ') + "Hello");
    EXPECT_EQ(t.Row(2), std::string(38, ' ') + "Hi");
    EXPECT_EQ(t.s.CentreColumn, 0);
}

}  // namespace
}  // namespace kit
