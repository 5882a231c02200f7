// Files past 2 GB: a door log or a story kept for years only grows. A
// 32-bit system reaches them only with 64-bit file offsets, which the kit's
// build asks for there.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kit/platform/os/files.h"
#include "kit/platform/os/shared_file.h"
#include "tests/support/temp_dir.h"

namespace kit {
namespace {

// Past 4 GB too, where an offset cut to 32 bits would land at 1 GB.
constexpr std::int64_t kFar = std::int64_t{5} << 30;

// A file of that length with nothing stored: its blocks are never written.
std::string SparseFile(const testing::TempDir& dir) {
    const std::string path = dir.Path("large").string();
    const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    EXPECT_TRUE(fd);
    EXPECT_EQ(::ftruncate(fd.Get(), kFar), 0);
    return path;
}

TEST(LargeFiles, AnAppendLandsAtTheEnd) {
    testing::TempDir dir;
    const std::string path = SparseFile(dir);
    ASSERT_TRUE(AppendWhole(path, "line\r\n"));
    auto file = SharedFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Length(), kFar + 6);
    std::string bytes;
    ASSERT_EQ(file->Read(kFar, 16, bytes), FileResult::Ok);
    EXPECT_EQ(bytes, "line\r\n");
}

TEST(LargeFiles, ASharedFileIsLockedWrittenAndReadPastFourGb) {
    testing::TempDir dir;
    auto file = SharedFile::Open(SparseFile(dir));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Lock(kFar, 4), FileResult::Ok);
    ASSERT_EQ(file->Write(kFar, "peg!"), FileResult::Ok);
    std::string bytes;
    ASSERT_EQ(file->Read(kFar, 4, bytes), FileResult::Ok);
    EXPECT_EQ(bytes, "peg!");
    ASSERT_EQ(file->Read(kFar - (std::int64_t{4} << 30), 4, bytes), FileResult::Ok);
    EXPECT_EQ(bytes, std::string(4, '\0'));
    EXPECT_EQ(file->Unlock(kFar, 4), FileResult::Ok);
}

}  // namespace
}  // namespace kit
