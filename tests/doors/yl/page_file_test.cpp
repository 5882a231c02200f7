/*
 * Checks a pager that shows a text file and asks whether to go on when a page is full. The tests
 * write stories of numbered lines and queue the keys before the run, because the pager runs to its
 * end inside Run. Run gives nothing when the pager returned by itself, and a number when the door
 * ended while waiting for a key.
 */
#include "doors/yl/page_file.h"

#include <gtest/gtest.h>

#include "kit/session/local_output.h"
#include "tests/doors/yl/loom_board.h"

namespace yl::testing {
namespace {

using kit::testing::TestDoor;

std::string Story(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "Line " + std::to_string(i) + "\r\n";
    return text;
}

bool Shown(const TestDoor& t, const std::string& text) {
    for (int row = 1; row <= 23; ++row) {
        if (t.Row(row) == text) return true;
    }
    return false;
}

// Each case gives the pager exactly the keys its page questions need: the
// pager must return (not wait on) and leave no key unread.
TEST(PageFile, AsksOncePerFullPageExceptAfterTheLastLine) {
    const struct {
        int lines;
        const char* keys;
        int lastShown;
    } cases[] = {
        {1, "", 1},      {22, "", 22},  {23, "y", 23},    {23, "Y", 23}, {23, "\r", 23},
        {23, "x y", 23}, {44, "y", 44}, {45, "yy", 45},   {45, "c", 45}, {60, "C", 60},
        {30, "n", 22},   {30, "N", 22}, {67, "y\rn", 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines, keys '" + c.keys + "'");
        LoomBoard board;
        board.Write("story.txt", Story(c.lines));
        TestDoor t;
        t.StartLocal();
        t.SysopTypes(c.keys);
        ASSERT_EQ(t.Run([&] { PageFile(t.door, (board.Dir / "story.txt").string()); }),
                  std::nullopt)
            << "the pager waited for a key";
        EXPECT_FALSE(t.os.console.KeyDue()) << "a key was left unread";
        EXPECT_TRUE(Shown(t, "Line " + std::to_string(c.lastShown)));
        EXPECT_FALSE(Shown(t, "Line " + std::to_string(c.lastShown + 1)));
    }
}

TEST(PageFile, TheCallersAnswerComesBeforeTheSysops) {
    LoomBoard board;
    board.Write("story.txt", Story(30));
    TestDoor t;
    t.StartRemote();
    t.CallerTypes("n");
    t.SysopTypes("y");
    ASSERT_EQ(t.Run([&] { PageFile(t.door, (board.Dir / "story.txt").string()); }), std::nullopt);
    EXPECT_TRUE(t.os.console.KeyDue()) << "the sysop's key was taken first";
    // Had the sysop's y been taken, the second page would have begun with this line.
    EXPECT_FALSE(Shown(t, "Line 23"));
}

TEST(PageFile, AnEmptyFileShowsNothing) {
    LoomBoard board;
    board.Write("story.txt", "");
    TestDoor t;
    t.StartLocal();
    t.SysopTypes("y");
    ASSERT_EQ(t.Run([&] { PageFile(t.door, (board.Dir / "story.txt").string()); }), std::nullopt);
    EXPECT_TRUE(t.os.console.KeyDue());
    EXPECT_EQ(kit::LocalRow(t.door), 1) << "an empty line was shown";
}

TEST(PageFile, PageQuestionIsRubbedOutAndTheNextLineTakesItsPlace) {
    LoomBoard board;
    board.Write("story.txt", Story(23));
    TestDoor t;
    t.StartLocal();
    t.SysopTypes("y");
    t.Run([&] { PageFile(t.door, (board.Dir / "story.txt").string()); });
    // The last line end scrolled the window by one row.
    EXPECT_EQ(t.Row(21), "Line 22");
    EXPECT_EQ(t.Row(22), "Line 23");
    EXPECT_EQ(t.Attribute(22, 1) & 0x0f, 11);
}

TEST(PageFile, PageQuestionInItsColours) {
    LoomBoard board;
    board.Write("story.txt", Story(23));
    TestDoor t;
    t.StartLocal();
    // No key comes: the door gives up at the question, which stays on screen.
    ASSERT_EQ(t.Run([&] { PageFile(t.door, (board.Dir / "story.txt").string()); }), 0);
    const int row = RowWith(t, "more...[Y]es, (n)o, (c)ontinuous ");
    ASSERT_NE(row, 0);
    EXPECT_EQ(t.Row(row).find("more...[Y]es, (n)o, (c)ontinuous "), 0u);
    EXPECT_EQ(t.Attribute(row, 1) & 0x0f, 14);
    // Column 9 is the Y between the brackets, and column 10 is the closing bracket, back in the
    // question's own colour.
    EXPECT_EQ(t.Attribute(row, 9) & 0x0f, 10);
    EXPECT_EQ(t.Attribute(row, 10) & 0x0f, 14);
}

}  // namespace
}  // namespace yl::testing
