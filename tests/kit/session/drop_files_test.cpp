#include "kit/session/drop_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"
#include "tests/kit/session/drop_file_fixture.h"
#include "tests/support/deadline.h"
#include "tests/support/odd_files.h"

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

// The local screen's first rows as one text, for messages that wrap.
std::string Shown(const TestDoor& door) {
    std::string text;
    for (int row = 1; row <= 3 && (row == 1 || text.size() % 80 == 0); ++row)
        text += door.Row(row);
    return text;
}

constexpr const char* kReadKinds[] = {"PCB14",   "PCB121", "PCB122", "DOORSYS",
                                      "WILDCAT", "RBBS",   "DOOR32"};
constexpr const char* kWriteKinds[] = {"PCB14", "PCB121", "PCB122", "DOORSYS", "WILDCAT", "RBBS"};

TEST_F(DropFilesTest, MissingFileEndsTheProgramWithItsName) {
    for (const char* kind : kReadKinds) {
        TestDoor door;
        door.s.DropFileKind = kind;
        door.s.DropFilePath = dir.Path("NOWHERE.SYS").string();
        EXPECT_EQ(door.Run([&] { ReadDropFile(door.door, line); }), 2) << kind;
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
        {"PCB14", "", "gives no caller or no time"},
        {"DOOR32", "", "is empty"},
        {"DOORSYS", ShortDoorSys("ANN", "30") + std::string("\0\0", 2),
         "is binary, not a DOOR.SYS"},
        {"RBBS", std::string("ANN\0LEE\r\n", 10), "is binary, not a DORINFO"},
        {"PCB14", ShortDoorSys("ANN", "30"), "is text, not a PCBOARD.SYS"},
        {"PCB122", ShortDoorSys("ANN", "30"), "is text, not a PCBOARD.SYS"},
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
        EXPECT_EQ(door.Run([&] { ReadDropFile(door.door, line); }), 2) << c.kind << " " << c.what;
        EXPECT_EQ(Shown(door), "Drop file ( " + door.s.DropFilePath + " ) " + c.what + "!")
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
    // Readable, but no temporary file can be made next to it, and it takes
    // no bytes in place: lines of text for the text kinds, NUL-separated
    // bytes for the records.
    for (const char* kind : kWriteKinds) {
        const std::string unwritable =
            std::string(kind).starts_with("PCB") ? "/proc/self/environ" : "/proc/self/status";
        TestDoor door;
        door.s.DropFileKind = kind;
        door.s.DropFilePath = unwritable;
        EXPECT_FALSE(door.Run([&] { WriteDropFileBack(door.door); })) << kind;
        // With the system's reason, which depends on who runs the test.
        const std::string shown = door.Row(1) + door.Row(2);
        EXPECT_TRUE(shown.starts_with("Could not write back ( " + unwritable + " ): ")) << shown;
        EXPECT_TRUE(shown.ends_with("!")) << shown;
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
    const std::string told = door.TakeReceived();
    EXPECT_TRUE(told.starts_with("Could not write back ( /proc/self/status ): ")) << told;
    EXPECT_TRUE(told.ends_with("!\r\n")) << told;
}

// Only a regular file of at most 1 MB is a drop file: anything else is
// refused at once, named, with the reason, and left as it was. A FIFO with
// no writer would hold a plain open for ever.
TEST_F(DropFilesTest, OnlyARegularFileIsADropFile) {
    for (const OddFile& c : OddFiles()) {
        for (const char* kind : {"DOORSYS", "PCB14"}) {
            TempDir here;
            const std::string odd = here.Path("DOOR.SYS").string();
            c.Make(odd);
            TestDoor door;
            door.s.DropFileKind = kind;
            door.s.DropFilePath = odd;
            auto reading = std::async(std::launch::async, [&] {
                return door.Run([&] { ReadDropFile(door.door, line); });
            });
            if (reading.wait_for(kE2eTimeout) != std::future_status::ready) {
                // Let a reader stuck in open() go before the test fails.
                ::close(::open(odd.c_str(), O_WRONLY | O_NONBLOCK));
                ADD_FAILURE() << c.What << " held the reader";
            }
            EXPECT_EQ(reading.get(), 2) << c.What << " " << kind;
            EXPECT_EQ(Shown(door), "Drop file ( " + odd + " ) " + c.Why + "!") << kind;
            EXPECT_EQ(door.os.Line(1).opens, 0) << c.What;
        }
    }
}

// A writer finds another kind of file where its own was: a record is never
// written over lines of text, nor lines over a record; the file stays.
TEST_F(DropFilesTest, AWriterGivesBackOnlyOverAFileOfItsKind) {
    const std::string record = std::string("-1-1 0 0") + std::string(120, '\0');
    const struct {
        const char* kind;
        std::string onDisk;
        const char* why;
    } cases[] = {
        {"PCB14", ShortDoorSys("ANN", "30"), "is text, not a PCBOARD.SYS"},
        {"PCB121", ShortDoorSys("ANN", "30"), "is text, not a PCBOARD.SYS"},
        {"DOORSYS", record, "is binary, not a DOOR.SYS"},
        {"WILDCAT", record, "is binary, not a CALLINFO.BBS"},
        {"RBBS", record, "is binary, not a DORINFO"},
    };
    for (const auto& c : cases) {
        TestDoor door;
        Place("DROP.SYS", c.onDisk);
        door.s.DropFileKind = c.kind;
        door.s.DropFilePath = path;
        EXPECT_FALSE(door.Run([&] { WriteDropFileBack(door.door); })) << c.kind;
        EXPECT_EQ(Shown(door), "Could not write back ( " + path + " ), it " + c.why + "!");
        EXPECT_EQ(Bytes(), c.onDisk) << c.kind;
    }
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
