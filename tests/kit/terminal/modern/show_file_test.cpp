/*
 * Shows files from a scratch directory to a local caller, then checks the screen rows, the
 * returned answer and the optional pause at the end.
 */
#include "kit/terminal/modern/show_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

TEST(ShowFile, AnswersWhetherTheFileWasThereToShow) {
    testing::TempDir dir;
    dir.WriteFile("news.txt", "First\r\n@X0ESecond\r\n");
    testing::TestDoor t;
    t.StartLocal();
    EXPECT_TRUE(ShowFile(t.door, dir.Path("news.txt").string()));
    EXPECT_EQ(t.Row(1), "First");
    EXPECT_EQ(t.Row(2), "Second");
    // The @X0E in the file is acted on, not shown: yellow on black, 0x0E, starts at the first
    // column of the row.
    EXPECT_EQ(t.Attribute(2, 1), 0x0E);

    // The missing file still puts a message on the screen, in the row after the two lines already
    // shown.
    EXPECT_FALSE(ShowFile(t.door, dir.Path("missing.txt").string()));
    EXPECT_EQ(t.Row(3), t.s.FileNotFoundText);
}

TEST(ShowFile, PausesAtTheEndWhenAsked) {
    testing::TempDir dir;
    dir.WriteFile("news.txt", "Only\r\n");
    testing::TestDoor t;
    t.StartLocal();
    t.os.console.TypeText("x", t.os.clock.NowMs() + 1'000);
    EXPECT_TRUE(ShowFile(t.door, dir.Path("news.txt").string(), {.PauseAtEnd = true}));
    EXPECT_FALSE(t.os.console.KeyDue());  // the pause took the key
}

}  // namespace
}  // namespace kit
