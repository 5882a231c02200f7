/*
 * A program that throws in the middle of a call is run through RunDoor, which must still close the
 * door, remove the busy file and answer exit code 1. The joining of command line arguments is
 * checked as well.
 */
#include "kit/terminal/ending/run_door.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/session/open_door.h"
#include "kit/terminal/ending/busy_check.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace kit {
namespace {

using testing::FakePlatform;
using testing::TempDir;

// FailingProgram has only the door and the command tail as parameters, so the path reaches it
// through this global, set before RunDoor.
std::string g_busyPath;

void FailingProgram(Door& door, std::string_view commandTail) {
    OpenDoor(door, commandTail);
    door.Session.DoorName = "Failing";
    door.Session.BusyFilePath = g_busyPath;
    door.Session.GoodbyeColour1 = -1;
    // The busy file has to exist before the throw, or its absence afterwards would prove nothing.
    CheckBusy(door);
    throw std::runtime_error("something broke");
}

TEST(RunDoor, AFaultStillClosesTheDoorAndGivesTheBusyFileBack) {
    TempDir dir;
    dir.WriteFile("door.cfg", "DOOR.SYS\r\nB\r\nS\r\nO\r\n");
    g_busyPath = dir.Path("busy.net").string();
    FakePlatform os;
    os.console.TypeText("x\rn\r");
    // An error during the call: exit code 1.
    EXPECT_EQ(RunDoor(os, {}, dir.Path("door.cfg").string() + " LOCAL", FailingProgram), 1);
    EXPECT_FALSE(dir.ReadFile("busy.net").has_value());
    EXPECT_GT(os.console.shows, 0);  // the last picture stays on the console
}

// The program's own name is left out, so a lone argv[0] gives an empty string.
TEST(RunDoor, JoinsTheArgumentsWithSingleBlanks) {
    char a0[] = "yl", a1[] = "yl.cfg", a2[] = "LOCAL";
    char* argv[] = {a0, a1, a2};
    EXPECT_EQ(JoinArguments(3, argv), "yl.cfg LOCAL");
    EXPECT_EQ(JoinArguments(1, argv), "");
}

}  // namespace
}  // namespace kit
