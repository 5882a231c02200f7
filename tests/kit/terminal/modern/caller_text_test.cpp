/*
 * Runs tables of typed text through two filters: SafeToShow, which drops controls and escape
 * sequences but keeps @ codes, and StripCodes, which takes the @ codes out. Each StripCodes result
 * is then emitted on a door of its own, so a code that slipped through would show as a changed
 * colour.
 */
#include "kit/terminal/modern/caller_text.h"

#include <gtest/gtest.h>

#include "kit/terminal/output.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

// A hex escape takes in as many hex digits as follow it, so \x9b and \x1b are split from the 2 and
// the c after them; joined, they would spell other characters.
TEST(CallerText, SafeToShowKeepsEverythingButControlsAndTheirSequences) {
    const struct {
        const char* typed;
        const char* safe;
    } cases[] = {
        {"a@b.com @X0C @CLS@", "a@b.com @X0C @CLS@"},
        {"clear\x1b[2Jme", "clearme"},
        {"red\x1b[1;31mtext\x1b[0m", "redtext"},
        {"bell\a tab\t end\r\n", "bell tab end"},
        {"csi\x9b"
         "2Jgone",
         "csigone"},
        {"esc\x1b"
         "cx",
         "escx"},
        {"cut\x1b[", "cut"},
        {"box \xcd\xcd \x82t\xe9", "box \xcd\xcd \x82t\xe9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeToShow(c.typed), c.safe) << c.typed;
}

// Taking one piece out can join its neighbours into a new code: @@X0CX0C loses its inner @X0C,
// what is left reads @X0C again, and that must go too.
TEST(CallerText, StripCodesLeavesNothingThatActsWhereCodesAreRead) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"a@b.com", "a@b.com"},
        {"@X8Fblink@X07 @CLS@gone @USER@", "blink gone "},
        {"@Xbb@Xii@Xnn", "bin"},
        {"50@@ off", "50@@ off"},
        {"mail@ home @b c@ kept", "mail@ home @b c@ kept"},
        {"@\x01X0Cjoined", "joined"},
        {"@@@X0Cafter", "@@after"},
        {"cut @X0", "cut @X0"},
        {"a@b.com @X0Chi @USER@", "a@b.com hi "},
        {"@@X0CX0C", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripCodes(c.typed), c.stored) << c.typed;
        // Shown where codes are read, what is stored changes no colour.
        testing::TestDoor t;
        t.StartLocal();
        EmitText(t.door, StripCodes(c.typed));
        EXPECT_EQ(t.s.ForeColour, 7) << c.typed;
    }
}

}  // namespace
}  // namespace kit
