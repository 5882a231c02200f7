// Shared files and the busy file on Windows: byte-range locks with the
// meaning they have on Linux, over LockFileEx, between two nodes (two open
// files of one path).

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "kit/platform/os/files.h"
#include "kit/platform/os/held_file.h"
#include "kit/platform/os/shared_file.h"
#include "tests/support/temp_dir.h"

namespace kit {
namespace {

// Two SharedFile objects open one temporary file and stand for two nodes, so a lock taken through
// one is tested by what the other is then refused. The lock tests cover overlapping, releasing
// whole or in part, and failing without leftovers. The last test has two HeldFile objects compete
// for one path, which stays readable while held.
constexpr std::int64_t kGate = std::int64_t{1} << 40;
// Length 0 reaches past the 460 written bytes, as far as kGate at 2^40.
constexpr std::int64_t kToTheEnd = 0;

class WindowsLocks : public ::testing::Test {
protected:
    WindowsLocks()
        : path_(dir_.Path("kv.dat").string()),
          node1_(*SharedFile::Open(path_)),
          node2_(*SharedFile::Open(path_)) {
        EXPECT_EQ(node1_.Write(0, std::string(460, 'r')), FileResult::Ok);
    }

    // Order matters: path_ is built from dir_, and both nodes open path_.
    testing::TempDir dir_;
    std::string path_;
    SharedFile node1_;
    SharedFile node2_;
};

TEST_F(WindowsLocks, ALockOverOnesOwnLocksKeepsTheOtherNodesOutOfAll) {
    ASSERT_EQ(node1_.Lock(kGate, 1), FileResult::Ok);
    // LockFileEx refuses an exclusive overlap even on the same handle, so SharedFile must itself
    // allow for the gate byte node1 already holds.
    ASSERT_EQ(node1_.Lock(0, kToTheEnd), FileResult::Ok);

    std::string bytes;
    EXPECT_EQ(node1_.Read(46, 46, bytes), FileResult::Ok);
    EXPECT_EQ(node1_.Write(46, std::string(46, 'w')), FileResult::Ok);
    EXPECT_EQ(node2_.Read(46, 46, bytes), FileResult::Denied);
    EXPECT_EQ(node2_.Write(0, "x"), FileResult::Denied);
    EXPECT_EQ(node2_.Lock(kGate, 1), FileResult::Denied);
    EXPECT_EQ(node2_.Lock(400, 46), FileResult::Denied);
}

TEST_F(WindowsLocks, LettingGoOfTheWholeFileLetsGoOfEveryByteInIt) {
    ASSERT_EQ(node1_.Lock(kGate, 1), FileResult::Ok);
    ASSERT_EQ(node1_.Lock(46, 92), FileResult::Ok);
    ASSERT_EQ(node1_.Lock(0, kToTheEnd), FileResult::Ok);

    // One call must release three overlapping locks, though UnlockFileEx accepts only a range
    // exactly as it was locked.
    ASSERT_EQ(node1_.Unlock(0, kToTheEnd), FileResult::Ok);

    EXPECT_EQ(node2_.Lock(kGate, 1), FileResult::Ok);
    EXPECT_EQ(node2_.Lock(0, 460), FileResult::Ok);
}

TEST_F(WindowsLocks, LettingGoOfPartOfARangeKeepsTheRest) {
    ASSERT_EQ(node1_.Lock(0, 460), FileResult::Ok);

    // Leaves bytes 0-45 and 92-459 locked.
    ASSERT_EQ(node1_.Unlock(46, 46), FileResult::Ok);

    EXPECT_EQ(node2_.Lock(46, 46), FileResult::Ok);
    EXPECT_EQ(node2_.Lock(0, 46), FileResult::Denied);
    EXPECT_EQ(node2_.Lock(92, 46), FileResult::Denied);
}

TEST_F(WindowsLocks, ALockDeniedInPartTakesNothing) {
    ASSERT_EQ(node2_.Lock(92, 46), FileResult::Ok);

    // Bytes 0-183 collide with node2's 92-137.
    EXPECT_EQ(node1_.Lock(0, 184), FileResult::Denied);

    // Would be denied had node1's failed attempt kept any of bytes 0-91.
    EXPECT_EQ(node2_.Lock(0, 92), FileResult::Ok);
}

TEST(WindowsBusyFile, IsHeldByOneNodeAtATimeAndReadableMeanwhile) {
    testing::TempDir dir;
    const std::string path = dir.Path("ylbusy.net").string();
    HeldFile first, second;

    ASSERT_EQ(first.Take(path, "node 1\r\n"), HeldFile::Claim::Held);
    EXPECT_EQ(second.Take(path, "node 2\r\n"), HeldFile::Claim::HeldElsewhere);
    EXPECT_EQ(ReadWholeFile(path), "node 1\r\n");

    first.Give();
    // Giving up the hold also removes the file.
    EXPECT_FALSE(PathExists(path));
    EXPECT_EQ(second.Take(path, "node 2\r\n"), HeldFile::Claim::Held);
    EXPECT_EQ(ReadWholeFile(path), "node 2\r\n");
}

}  // namespace
}  // namespace kit
