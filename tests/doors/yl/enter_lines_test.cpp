/*
 * Tests the entry of a contribution of up to twelve lines, from the single wrap to the whole
 * dialogue. WrapLine is called directly with a line of 71 characters already on the screen, and
 * its strings, the screen and the bytes sent to a remote caller are checked. EnterLines is driven
 * by queued keys, and its result is read from the slots and the local screen. Slot counts from 1,
 * and slot 13 is the spare one behind line twelve.
 */
#include "doors/yl/enter_lines.h"

#include <gtest/gtest.h>

#include "kit/session/local_output.h"
#include "kit/terminal/output.h"
#include "tests/doors/yl/loom_board.h"

namespace yl::testing {
namespace {

using kit::testing::TestDoor;

// Two of these and the "||" make 70 columns between the ruler's brackets, screen columns 5 to 74,
// which is where the text stands after a four-column prompt.
const std::string kDashes(34, '-');

std::string Times(int count, char c) {
    return std::string(static_cast<std::size_t>(count), c);
}

// The kept part retains its space in the string, but on the screen the space is rubbed out with
// the carried text. With the space at 41, the cursor goes back from column 76 by 30 + 1 to 45.
TEST(WrapLine, CarriesTheTextAfterTheRightmostSpace) {
    const struct {
        const char* name;
        std::string line;  // 71 characters
        std::string kept, carried, row;
        int column;
    } cases[] = {
        {"space at 41", Times(40, 'a') + " " + Times(30, 'b'), Times(40, 'a') + " ", Times(30, 'b'),
         " 1: " + Times(40, 'a'), 45},
        {"the rightmost of two", Times(30, 'a') + " " + Times(30, 'b') + " " + Times(9, 'c'),
         Times(30, 'a') + " " + Times(30, 'b') + " ", Times(9, 'c'),
         " 1: " + Times(30, 'a') + " " + Times(30, 'b'), 66},
        {"space at 71", Times(70, 'a') + " ", Times(70, 'a') + " ", "", " 1: " + Times(70, 'a'),
         75},
        {"space at 1", " " + Times(70, 'b'), " ", Times(70, 'b'), " 1:", 5},
        {"no space", Times(71, 'a'), Times(71, 'a'), "old", " 1: " + Times(71, 'a'), 76},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDoor t;
        t.StartLocal();
        kit::DoorPrint(t.door, " 1: " + c.line, 0, 0, 11);
        // The "old" shows whether next was written: a space at 71 carries an empty string and
        // clears it, while a line without a space leaves it alone.
        std::string current = c.line, next = "old";
        WrapLine(t.door, current, next);
        EXPECT_EQ(current, c.kept);
        EXPECT_EQ(next, c.carried);
        EXPECT_EQ(t.Row(1), c.row);
        EXPECT_EQ(kit::LocalColumn(t.door), c.column);
    }
}

TEST(WrapLine, TheCallerSeesTheCarriedWordRubbedOut) {
    TestDoor t;
    t.StartRemote();
    const std::string line = Times(40, 'a') + " " + Times(30, 'b');
    kit::DoorPrint(t.door, " 1: " + line, 0, 0, 11);
    // Discards the bytes of the printed line, so that only what WrapLine sends is compared below.
    t.TakeReceived();
    std::string current = line, next;
    WrapLine(t.door, current, next);
    std::string rubOuts;
    for (int i = 0; i < 31; ++i)
        rubOuts += "\b \b";
    EXPECT_EQ(t.TakeReceived(), rubOuts);
}

class EnterLinesTest : public ::testing::Test {
protected:
    // The sysop types the keys; a local call unless the test started another.
    void Enter(const std::string& keys) {
        // A BaudRate of 0 means that no call has been started yet; a test that wants a remote
        // caller must start it before Enter.
        if (t.s.BaudRate == 0) t.StartLocal();
        t.SysopTypes(keys);
        ASSERT_EQ(t.Run([&] { EnterLines(t.door, "Yarnloom 1.2b", lines); }), std::nullopt);
        // Catches an entry that ended too early. A failed ASSERT leaves only this helper, so the
        // test's own checks still run.
        ASSERT_FALSE(t.os.console.KeyDue()) << "a key was left unread";
    }

    TestDoor t;
    Contribution lines;
};

TEST_F(EnterLinesTest, HeadingRulerAndLinePrompts) {
    std::string keys;
    for (int i = 1; i <= 12; ++i)
        keys += "Line " + std::to_string(i) + "\r";
    // The last Return answers the save question, where Enter means yes.
    Enter(keys + "\r");
    EXPECT_EQ(t.Row(1), "Yarnloom 1.2b");
    EXPECT_EQ(t.Attribute(1, 1) & 0x0f, 9);
    EXPECT_EQ(t.Row(4), "        You may enter up to 12 lines.");
    EXPECT_EQ(t.Row(5), "        On a blank line, type /X to abort - /S to save");
    EXPECT_EQ(t.Row(6), "   (" + kDashes + "||" + kDashes + ")");
    EXPECT_EQ(t.Attribute(6, 4) & 0x0f, 10);
    EXPECT_EQ(t.Row(7), " 1: Line 1");
    EXPECT_EQ(t.Row(15), " 9: Line 9");
    EXPECT_EQ(t.Row(16), "10: Line 10");
    EXPECT_EQ(t.Row(18), "12: Line 12");
    EXPECT_EQ(t.Attribute(7, 2) & 0x0f, 3);
    EXPECT_EQ(t.Attribute(7, 5) & 0x0f, 11);
    EXPECT_EQ(t.Row(19).find("Save (Y/N) (Enter = Yes) "), 0u);
    EXPECT_EQ(t.Attribute(19, 1) & 0x0f, 13);
    EXPECT_FALSE(lines.Aborted);
    EXPECT_EQ(lines.Slot(12), "Line 12");
}

TEST_F(EnterLinesTest, CarriedWordReappearsAndTypingGoesOnBehindIt) {
    Enter(Times(65, 'x') + " words" + "more\r/S\r");
    EXPECT_EQ(lines.Slot(1), Times(65, 'x') + " ");
    EXPECT_EQ(lines.Slot(2), "wordsmore");
    EXPECT_EQ(lines.Slot(3), "");
    EXPECT_EQ(t.Row(7), " 1: " + Times(65, 'x'));
    EXPECT_EQ(t.Row(8), " 2: wordsmore");
    EXPECT_EQ(t.Attribute(8, 5) & 0x0f, 11);
}

TEST_F(EnterLinesTest, ALineWithoutASpaceEndsAtItsSeventyFirstCharacter) {
    Enter(Times(71, 'a') + "b\r/S\r");
    EXPECT_EQ(lines.Slot(1), Times(71, 'a'));
    EXPECT_EQ(lines.Slot(2), "b");
    EXPECT_EQ(t.Row(8), " 2: b");
}

TEST_F(EnterLinesTest, AWrapOnLineTwelveCarriesIntoTheSpareSlot) {
    std::string keys;
    for (int i = 1; i <= 11; ++i)
        keys += "\r";
    Enter(keys + Times(60, 'b') + " " + Times(10, 'c') + "\r");
    EXPECT_EQ(lines.Slot(12), Times(60, 'b') + " ");
    EXPECT_EQ(lines.Slot(13), Times(10, 'c'));
}

// The first backspace meets an empty line and does nothing, the second removes the "p", and the
// control character \x01 is dropped.
TEST_F(EnterLinesTest, BackspaceTakesBackTheLastCharacterOnly) {
    Enter("\bHellp\bo\x01\r/S\r");
    EXPECT_EQ(lines.Slot(1), "Hello");
    EXPECT_EQ(t.Row(7), " 1: Hello");
}

TEST_F(EnterLinesTest, TheCallersKeyComesBeforeTheSysopsInOnePass) {
    t.StartRemote();
    t.CallerTypes("R");
    Enter("L\r/S\r");
    EXPECT_EQ(lines.Slot(1), "RL");
}

TEST_F(EnterLinesTest, AbandonEmptiesEveryLine) {
    Enter("kept?\rno/Xthanks\r");
    EXPECT_TRUE(lines.Aborted);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(lines.Slot(n), "") << n;
}

}  // namespace
}  // namespace yl::testing
