#include "kit/terminal/ending/busy_check.h"

#include <gtest/gtest.h>

#include "kit/terminal/ending/close_door.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TempDir;
using testing::TestDoor;

TEST(CheckBusy, MakesTheBusyFileAndCloseDoorRemovesIt) {
    TempDir dir;
    TestDoor t;
    t.StartLocal();
    t.s.BusyFilePath = dir.Path("ylbusy.net").string();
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
    TestDoor t;
    t.StartRemote(0);
    t.TakeReceived();
    t.s.BusyFilePath = dir.Path("ylbusy.net").string();
    t.s.GoodbyeColour1 = -1;
    EXPECT_TRUE(t.Run([&] { CheckBusy(t.door); }).has_value());
    EXPECT_EQ(t.TakeReceived(), "Sorry, but Testdoor is in use by the other node.\r\n");
    EXPECT_EQ(dir.ReadFile("ylbusy.net"), "other node\r\n");
}

TEST(CheckBusy, ABusyFileLeftByACrashKeepsEveryNodeOut) {
    TempDir dir;
    dir.WriteFile("YLBUSY.NET", "");
    TestDoor t;
    t.StartLocal();
    t.s.BusyFilePath = dir.Path("ylbusy.net").string();
    t.s.GoodbyeColour1 = -1;
    EXPECT_TRUE(t.Run([&] { CheckBusy(t.door); }).has_value());
    EXPECT_EQ(t.s.BusyFileMade, 0);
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
    EXPECT_EQ(t.Row(1), "Could not create the busy file ( /nonexistent-dir/ylbusy.net )!");
    EXPECT_EQ(t.s.BusyFileMade, 0);
}

}  // namespace
}  // namespace kit
