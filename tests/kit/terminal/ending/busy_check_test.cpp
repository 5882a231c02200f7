/*
 * Checks how CheckBusy keeps a door to one node at a time through a busy file. What counts is the
 * lock on the file, not that the file exists or what it says: a locked file turns the caller away,
 * an unlocked one is taken over. CheckBusy must run first and set BusyFileMade; CloseDoor then
 * removes the file on the way out.
 */
#include "kit/terminal/ending/busy_check.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include "kit/terminal/ending/close_door.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TempDir;
using testing::TestDoor;

// Another node that runs the door: the busy file open with the lock held.
UniqueFd HeldByAnotherNode(const TempDir& dir, const std::string& name) {
    // Opened without O_CREAT, so the test must write the file first. The lock lasts only as long
    // as the returned descriptor.
    UniqueFd fd(::open(dir.Path(name).c_str(), O_RDWR | O_CLOEXEC));
    // Zeroed start and length cover the whole file, and an open file description lock needs l_pid
    // to be 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // This kind of lock belongs to the open file, not to the process. A plain F_SETLK lock would
    // not conflict with the door, which runs in the same process here.
    EXPECT_EQ(::fcntl(fd.Get(), F_OFD_SETLK, &lock), 0);
    return fd;
}

TEST(CheckBusy, MakesTheBusyFileAndCloseDoorRemovesIt) {
    TempDir dir;
    TestDoor t;
    t.StartLocal();
    t.s.BusyFilePath = dir.Path("ylbusy.net").string();
    // Called without Run because it must return; CloseDoor below ends the program and so needs
    // Run.
    CheckBusy(t.door);
    EXPECT_EQ(t.s.BusyFileMade, 1);
    EXPECT_EQ(dir.ReadFile("ylbusy.net"), "Testdoor - Now Busy - Gatewright 4.0 - By Quellan\r\n");
    t.s.GoodbyeColour1 = -1;
    EXPECT_TRUE(t.Run([&] { CloseDoor(t.door); }).has_value());
    EXPECT_FALSE(dir.ReadFile("ylbusy.net").has_value());
}

TEST(CheckBusy, AnotherNodesBusyFileKeepsTheDoorAndIsLeftAlone) {
    TempDir dir;
    dir.WriteFile("ylbusy.net", "other node\r\n");
    const UniqueFd otherNode = HeldByAnotherNode(dir, "ylbusy.net");
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    t.s.BusyFilePath = dir.Path("ylbusy.net").string();
    t.s.GoodbyeColour1 = -1;
    EXPECT_TRUE(t.Run([&] { CheckBusy(t.door); }).has_value());
    EXPECT_EQ(t.TakeReceived(), "Sorry, but Testdoor is in use by the other node.\r\n");
    EXPECT_EQ(dir.ReadFile("ylbusy.net"), "other node\r\n");
}

// A node that was killed held its busy file by a lock that went with it:
// the file it left is taken over, whatever it says.
TEST(CheckBusy, ABusyFileLeftByAKilledNodeIsTakenOver) {
    TempDir dir;
    // The old file is in capitals while the session asks for small letters: the file found on disk
    // is rewritten and later removed under its own name.
    dir.WriteFile("YLBUSY.NET", "");
    TestDoor t;
    t.StartLocal();
    t.s.BusyFilePath = dir.Path("ylbusy.net").string();
    CheckBusy(t.door);
    EXPECT_EQ(t.s.BusyFileMade, 1);
    EXPECT_EQ(dir.ReadFile("YLBUSY.NET"), "Testdoor - Now Busy - Gatewright 4.0 - By Quellan\r\n");
    t.s.GoodbyeColour1 = -1;
    EXPECT_TRUE(t.Run([&] { CloseDoor(t.door); }).has_value());
    EXPECT_FALSE(dir.ReadFile("YLBUSY.NET").has_value());
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST(CheckBusy, ABusyFileThatCannotBeMadeEndsTheDoor) {
    TestDoor t;
    t.StartLocal();
    t.s.BusyFilePath = "/nonexistent-dir/ylbusy.net";
    t.s.GoodbyeColour1 = -1;
    EXPECT_TRUE(t.Run([&] { CheckBusy(t.door); }).has_value());
    // The text up to "or" is 79 characters and the blank after it fills column 80, so "directory!"
    // starts the next row.
    EXPECT_EQ(t.Row(1),
              "Could not create the busy file ( /nonexistent-dir/ylbusy.net ): No such file or");
    EXPECT_EQ(t.Row(2), "directory!");
    EXPECT_EQ(t.s.BusyFileMade, 0);
}

}  // namespace
}  // namespace kit
