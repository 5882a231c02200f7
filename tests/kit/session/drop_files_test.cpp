#include "kit/session/drop_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"
#include "tests/kit/session/drop_file_fixture.h"

namespace kit::testing {
namespace {

class DropFilesTest : public DropFileTest {};

// A DOOR.SYS of 19 lines: the caller's name on line 10, the minutes on 19.
std::string ShortDoorSys(const std::string& name, const std::string& minutes) {
    std::vector<std::string> lines = {"COM1:", "2400", "8", "1", "N", "Y", "Y", "Y", "Y", name};
    lines.resize(18);
    lines.push_back(minutes);
    return CrLf(lines);
}

constexpr const char* kReadKinds[] = {"PCB14",   "PCB121", "PCB122", "DOORSYS",
                                      "WILDCAT", "RBBS",   "DOOR32"};
constexpr const char* kWriteKinds[] = {"PCB14", "PCB121", "PCB122", "DOORSYS", "WILDCAT", "RBBS"};

TEST_F(DropFilesTest, MissingFileEndsTheProgramWithItsName) {
    for (const char* kind : kReadKinds) {
        TestDoor door;
        door.s.DropFileKind = kind;
        door.s.DropFilePath = dir.Path("NOWHERE.SYS").string();
        EXPECT_EQ(door.Run([&] { ReadDropFile(door.door, line); }), 0) << kind;
        const std::string text = "Could not find ( " + door.s.DropFilePath + " )!";
        EXPECT_EQ(door.Row(1), text) << kind;
        EXPECT_EQ(door.Attribute(1, 1), 12) << kind;
        EXPECT_EQ(door.os.Line(1).opens, 0) << kind;
    }
}

// A drop file a board never meant: nothing to run a call from, said with
// the file's name, and nothing given back.
TEST_F(DropFilesTest, DamagedFileEndsTheProgramWithItsName) {
    const struct {
        const char* kind;
        std::string bytes;
        const char* what;
    } cases[] = {
        {"DOORSYS", "", "is empty"},
        {"PCB14", "", "is empty"},
        {"DOOR32", "", "is empty"},
        {"DOORSYS", ShortDoorSys("ANN", "30") + std::string("\0\0", 2), "is not a text file"},
        {"RBBS", std::string("ANN\0LEE\r\n", 10), "is not a text file"},
        {"DOORSYS", ShortDoorSys("ANN", ""), "gives no caller or no time"},
        {"DOORSYS", ShortDoorSys("", "30"), "gives no caller or no time"},
        {"DOOR32", CrLf({"0", "0", "0", "Board", "1", "ANN", "A", "10"}),
         "gives no caller or no time"},
        {"PCB14", std::string(100, ' '), "gives no caller or no time"},
    };
    for (const auto& c : cases) {
        TestDoor door;
        door.s.DropFileKind = c.kind;
        dir.WriteFile("DROP.SYS", c.bytes);
        door.s.DropFilePath = dir.Path("DROP.SYS").string();
        EXPECT_EQ(door.Run([&] { ReadDropFile(door.door, line); }), 0) << c.kind << " " << c.what;
        EXPECT_EQ(door.Row(1), "Drop file ( " + door.s.DropFilePath + " ) " + c.what + "!")
            << c.kind;
        EXPECT_EQ(dir.ReadFile("DROP.SYS"), c.bytes) << c.kind << " " << c.what;
    }
}

// No minutes from the board are its word that the time is up: the call
// starts, and the first time check ends it.
TEST_F(DropFilesTest, NoMinutesLeftIsACallWhoseTimeIsUp) {
    TestDoor door;
    door.s.DropFileKind = "DOOR32";
    dir.WriteFile("DOOR32.SYS", CrLf({"0", "0", "0", "Board", "1", "ANN", "A", "10", "0"}));
    door.s.DropFilePath = dir.Path("DOOR32.SYS").string();
    EXPECT_FALSE(door.Run([&] { ReadDropFile(door.door, line); }).has_value());
    EXPECT_EQ(door.s.MinutesAllowed, 0);
}

TEST_F(DropFilesTest, FileGoneAtClosingIsSaidAndTheDoorGoesOn) {
    for (const char* kind : kWriteKinds) {
        TestDoor door;
        door.s.DropFileKind = kind;
        door.s.DropFilePath = dir.Path("GONE.SYS").string();
        EXPECT_FALSE(door.Run([&] { WriteDropFileBack(door.door); })) << kind;
        EXPECT_EQ(door.Row(1), "Could not write back ( " + door.s.DropFilePath + " )!") << kind;
        EXPECT_EQ(door.Attribute(1, 1), 12) << kind;
        EXPECT_FALSE(std::filesystem::exists(door.s.DropFilePath)) << kind;
    }
}

TEST_F(DropFilesTest, FileThatCannotBeReplacedIsSaidAndTheDoorGoesOn) {
    // Readable, but no temporary file can be made next to it.
    const std::string unwritable = "/proc/self/status";
    for (const char* kind : kWriteKinds) {
        TestDoor door;
        door.s.DropFileKind = kind;
        door.s.DropFilePath = unwritable;
        EXPECT_FALSE(door.Run([&] { WriteDropFileBack(door.door); })) << kind;
        EXPECT_EQ(door.Row(1), "Could not write back ( " + unwritable + " )!") << kind;
    }
}

// A drop file that is there but cannot be written (a full disk): the
// caller, still on the line, hears of it too.
TEST_F(DropFilesTest, FileThatCannotBeReplacedIsToldToTheCaller) {
    TestDoor door;
    door.StartRemote();
    door.TakeReceived();
    door.s.DropFilePath = "/proc/self/status";
    EXPECT_FALSE(door.Run([&] { WriteDropFileBack(door.door); }));
    EXPECT_EQ(door.TakeReceived(), "Could not write back ( /proc/self/status )!\r\n");
}

TEST_F(DropFilesTest, LocalSessionGivesNothingBack) {
    Place("DOOR.SYS", "COM1:\r\n");
    s.DropFileKind = "LOCAL";
    WriteBack();
    EXPECT_EQ(Bytes(), "COM1:\r\n");
    EXPECT_FALSE(ScreenShows("Could not"));
}

TEST_F(DropFilesTest, WriteBackLeavesNoTemporaryFileBehind) {
    ReadAs("DOORSYS", "DOOR.SYS", ShortDoorSys("ANN", "30"));
    WriteBack();
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(DropFilesTest, EveryWayOutGivesTheFileBack) {
    const struct {
        const char* how;
        std::function<void(TestDoor&)> leave;
    } cases[] = {
        {"caller leaves", [](TestDoor& d) { CloseDoor(d.door); }},
        {"time up",
         [](TestDoor& d) {
             d.os.clock.Advance(61 * 60 * 1000);
             DoorPrint(d.door, "more", 0, 1, 7);
         }},
        {"carrier lost",
         [](TestDoor& d) {
             d.Caller().DropCarrier();
             DoorPrint(d.door, "more", 0, 1, 7);
         }},
    };
    for (const auto& c : cases) {
        TestDoor door;
        Place("DOOR.SYS", ShortDoorSys("ANN LEE", "60"));
        door.s.DropFileKind = "DOORSYS";
        door.s.DropFilePath = path;
        door.s.GoodbyeLine1 = "Bye";
        ASSERT_FALSE(door.Run([&] { ReadDropFile(door.door, line); }));
        door.s.PageBell = 0;
        EXPECT_EQ(door.Run([&] { c.leave(door); }), 0) << c.how;
        const std::vector<std::string> back = CrLfLines();
        ASSERT_EQ(back.size(), 31u) << c.how;
        EXPECT_EQ(back[7], "N") << c.how;
        EXPECT_EQ(back[9], "ANN LEE") << c.how;
    }
}

}  // namespace
}  // namespace kit::testing
