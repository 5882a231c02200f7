// The sample board's screens as the game shows them: the board picture must
// put its pegs exactly where the game draws, and leave the places of the
// chart, the end message and the menu prompt free.

#include <gtest/gtest.h>

#include <string>

#include "doors/kv/board.h"
#include "kit/base/text.h"
#include "kit/platform/os/files.h"
#include "kit/terminal/display_file.h"
#include "kit/terminal/output.h"
#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

// Fixture that puts one sample file on the local screen of a session SetUp has already started, so
// that the tests can read the result cell by cell through t.
class SampleScreens : public ::testing::Test {
protected:
    void SetUp() override { t.StartLocal(1); }
    // The board comes after the menu's prompt, far down the screen; the
    // menu after a cleared screen.
    void Show(const std::string& name) {
        // A board picture that relied on a cleared screen or on the cursor being at the top would
        // put its pegs elsewhere when it starts from row 21.
        if (name == "kiv.scr") {
            kit::GotoXY(t.door, 21, 60);
        } else {
            kit::ClearScreen(t.door);
        }
        std::string path = testing::SampleDataDir() + name;
        kit::DisplayFile(t.door, path, 0, 0, 0);
    }
    // Both ends count, so 61 to 74 is 14 cells. Only characters are compared: a blank in the wrong
    // colour passes, which is why the board test also reads an attribute on row 19.
    bool Blank(int row, int first, int last) const {
        for (int column = first; column <= last; ++column) {
            if (t.Character(row, column) != ' ') return false;
        }
        return true;
    }

    kit::testing::TestDoor t;
};

TEST_F(SampleScreens, TheBoardPictureHasAPegInEveryHoleButTheCentre) {
    Show("kiv.scr");
    Board board;
    int pegs = 0;
    for (int row = 1; row <= 23; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const bool hole = board.IsHole({row, column});
            const bool peg = t.Character(row, column) == '\xE9';
            pegs += peg;
            if (hole) {
                // A hole must show a peg unless it is kCentre, which must show none. Outside the
                // holes the peg character may not appear at all, so a picture shifted by one
                // column fails.
                EXPECT_EQ(peg, !(Hole{row, column} == kCentre)) << row << "," << column;
                EXPECT_EQ(t.Attribute(row, column), 0x1F) << row << "," << column;
            } else {
                EXPECT_FALSE(peg) << row << "," << column;
            }
        }
    }
    // Together with the checks above, 32 pegs and the empty centre mean 33 holes. Without this
    // count, a picture and an IsHole that lacked the same hole would agree and pass.
    EXPECT_EQ(pegs, 32);
    EXPECT_TRUE(Blank(5, 61, 74)) << "the score chart's place";
    EXPECT_TRUE(Blank(19, 17, 66)) << "the end message's place";
    EXPECT_EQ(t.Attribute(19, 17), 0x07);
}

TEST_F(SampleScreens, TheMenuOffersTheFiveChoicesAndLeavesThePromptRowFree) {
    Show("kivmenu.scr");
    const std::string screen = testing::ScreenText(t);
    for (const char* choice : {"[1]  Play Kivo", "[2]  Instructions", "[3]  Your Stats",
                               "[4]  Hall of Fame", "[5]  Return to BBS"}) {
        EXPECT_NE(screen.find(choice), std::string::npos) << choice;
    }
    // An empty string means that nothing stands on the row from which Show starts the board.
    EXPECT_EQ(t.Row(21), "");
}

TEST_F(SampleScreens, EveryLineEndsWithCrLfAndFitsTheScreen) {
    for (const char* name : {"kiv.scr", "kivmenu.scr", "kv.hlp"}) {
        const auto bytes = kit::ReadWholeFile(testing::SampleDataDir() + name);
        // Stops the test when a file cannot be read, because the lines below dereference bytes.
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(bytes->substr(bytes->size() - 2), "\r\n") << name;
        const auto lines = kit::SplitLines(*bytes);
        EXPECT_LE(lines.size(), 22u) << name;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find('\r'), std::string::npos) << name << ": a lone CR";
            // The width is taken from VisibleText, not from the raw line; 79 keeps column 80 free.
            EXPECT_LE(kit::VisibleText(t.door, line).size(), 79u) << name << ": " << line;
        }
    }
}

}  // namespace
}  // namespace kv
