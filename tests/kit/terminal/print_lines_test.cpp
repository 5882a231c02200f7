/*
 * Checks DoorPrintLines, which prints a block of lines in one call, against DoorPrint called for
 * each line. Each case prepares two doors in the same way, prints the same text on them by the two
 * routes and compares the bytes sent, the local screen and the session fields. No expected output
 * is written out, so DoorPrint itself is the standard here.
 */
#include "kit/terminal/print_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/terminal/output.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

// What a print leaves with the caller, on the local screen and in the session.
struct Left {
    std::string Received;
    ScreenImage Image;
    int Attribute;
    float LinesShown, ForeColour;
    std::string TimeCheckGate;
};

// Taking the received bytes empties them, so this can be called just once for each print.
Left LeftBy(TestDoor& t) {
    return {t.TakeReceived(), t.door.Screen.Image(), t.door.Screen.Attribute(1),
            t.s.LinesShown,   t.s.ForeColour,        t.s.TimeCheckGate};
}

// Lines printed together leave what printing them one by one leaves,
// whatever the call and whatever is pending for the next print.
TEST(DoorPrintLines, LeavesWhatDoorPrintOfEachLineLeaves) {
    // Four lines, among them one with characters above 127 and an empty one. The CR LF after the
    // last line matters to the loop below.
    const std::string lines = "first line\r\n\xDB\xB2 second\r\n\r\nafter an empty one\r\n";
    const struct {
        const char* what;
        // Brings a door into the state under test; it runs on both doors, so it must do the same
        // each time.
        std::function<void(TestDoor&)> start;
        float colour;
        std::string lines;
    } cases[] = {
        {"an ANSI call", [](TestDoor& t) { t.StartRemote(); }, 11, lines},
        {"a plain-text call", [](TestDoor& t) { t.StartRemote(0); }, 11, lines},
        {"a local call", [](TestDoor& t) { t.StartLocal(); }, 11, lines},
        {"no colour change", [](TestDoor& t) { t.StartRemote(); }, -5, lines},
        {"a line that changes colour", [](TestDoor& t) { t.StartRemote(); }, 11,
         "\x1b[31mred\r\nthe colour again\r\n"},
        {"no lines", [](TestDoor& t) { t.StartRemote(); }, 11, ""},
        {"a line with a code", [](TestDoor& t) { t.StartRemote(); }, 11,
         "plain\r\n@X1Fblue on white\r\nplain again\r\n"},
        {"centring pending",
         [](TestDoor& t) {
             t.StartRemote();
             // The pending column is for one print only, so just the first line may be centred.
             CentreNext(t.door, "first line");
         },
         11, lines},
        {"blinking pending",
         [](TestDoor& t) {
             t.StartRemote();
             t.s.BlinkNext = 1;
         },
         11, lines},
        {"the page count rolling over",
         [](TestDoor& t) {
             t.StartRemote();
             // The four lines carry the count past a full page in the middle of the block, without
             // a pause.
             t.s.LinesShown = 22;
         },
         11, lines},
        {"a page prompt",
         [](TestDoor& t) {
             t.StartRemote();
             t.s.PageMode = 1;
             t.s.LinesShown = 22;
             // Typed ahead, so that the page prompt finds a key to end its wait.
             t.CallerTypes("\r");
         },
         11, lines},
        {"remote only",
         [](TestDoor& t) {
             t.StartRemote();
             t.s.RemoteOnly = 1;
         },
         11, lines},
        {"no time check once",
         [](TestDoor& t) {
             t.StartRemote();
             t.s.TimeCheckGate = "N";
         },
         11, lines},
    };
    for (const auto& c : cases) {
        TestDoor together, oneByOne;
        for (TestDoor* t : {&together, &oneByOne}) {
            c.start(*t);
            t->TakeReceived();
        }
        ASSERT_FALSE(together.Run([&] { DoorPrintLines(together.door, c.lines, c.colour); }));
        ASSERT_FALSE(oneByOne.Run([&] {
            std::string_view rest = c.lines;
            while (!rest.empty()) {
                // The end is also the length of the line, and end + 2 steps over the CR LF. An
                // empty line gives 0 and is still printed; an empty text prints nothing. A text
                // without its final CR LF would break this loop.
                const std::size_t end = rest.find("\r\n");
                DoorPrint(oneByOne.door, rest.substr(0, end), 0, 1, c.colour);
                rest.remove_prefix(end + 2);
            }
        }));
        const Left got = LeftBy(together), want = LeftBy(oneByOne);
        EXPECT_EQ(got.Received, want.Received) << c.what;
        // Compared inside EXPECT_TRUE, so that a difference does not print the cells of two whole
        // screens.
        EXPECT_TRUE(got.Image.Cells == want.Image.Cells) << c.what;
        EXPECT_EQ(got.Image.CursorRow, want.Image.CursorRow) << c.what;
        EXPECT_EQ(got.Image.CursorColumn, want.Image.CursorColumn) << c.what;
        EXPECT_EQ(got.Attribute, want.Attribute) << c.what;
        EXPECT_EQ(got.LinesShown, want.LinesShown) << c.what;
        EXPECT_EQ(got.ForeColour, want.ForeColour) << c.what;
        // The gate is part of the comparison because a print may use it up; the block must leave
        // it as the single prints do.
        EXPECT_EQ(got.TimeCheckGate, want.TimeCheckGate) << c.what;
    }
}

}  // namespace
}  // namespace kit
