/*
 * Checks CopyFile on real files in a temporary directory: the copy is byte for byte and fully
 * replaces longer content, and the result is 0 on success and 1 on failure.
 */
#include "kit/session/copy_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace kit {
namespace {

using testing::TempDir;

TEST(CopyFile, CopiesOverTheDestinationOrReportsFailure) {
    TempDir dir;
    // The control byte 0x1a and the byte 0xff must come through as ordinary data.
    dir.WriteFile("a.txt", std::string("line\r\n\x1a\xff", 8));
    dir.WriteFile("b.txt", "old and longer content");
    dir.WriteFile("empty", "");
    // Neither outcome is -7, so the first check proves that CopyFile set the result.
    float result = -7;

    CopyFile(dir.Path("a.txt").string(), dir.Path("b.txt").string(), result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir.ReadFile("b.txt"), std::string("line\r\n\x1a\xff", 8));

    CopyFile(dir.Path("empty").string(), dir.Path("c.txt").string(), result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir.ReadFile("c.txt"), "");

    CopyFile(dir.Path("missing").string(), dir.Path("d.txt").string(), result);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(dir.ReadFile("d.txt").has_value());

    CopyFile(dir.Path("a.txt").string(), dir.Path("no/such/dir/e.txt").string(), result);
    EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace kit
