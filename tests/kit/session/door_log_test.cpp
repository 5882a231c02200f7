/*
 * Logs door events through a TestDoor and reads the bytes back to check each line's form and the
 * place it lands in. ChooseLogPlace works out LogPath from the command tail, the program's name
 * and the data directory; LogEvent and LogEnd then write there. A failed write can change LogPath
 * and leave its explanation in LogMoved, so the tests look at both after an event, and
 * TellLogPlace follows the events it reports on. Relative paths hang on the working directory, so
 * the tests that fall back to it enter the temporary one first.
 */
#include "kit/session/door_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::InDirectory;
using testing::TempDir;
using testing::TestDoor;

TEST(DoorLog, OneWholeLineOfDateTimeNodePidAndEvent) {
    TempDir dir;
    TestDoor t;
    t.os.clock.Set(2026, 12, 24, 9, 5, 7);
    t.door.LogPath = dir.Path("yl.log").string();
    // No node number is set yet, so this line says "node -" where the next says "node 3".
    LogEvent(t.door, "before the drop file");
    t.s.NodeNumber = 3;
    LogEvent(t.door, "sysop shell started");

    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(dir.ReadFile("yl.log"),
              "2026-12-24 09:05:07 node - pid " + pid + " before the drop file\n" +
                  "2026-12-24 09:05:07 node 3 pid " + pid + " sysop shell started\n");
}

TEST(DoorLog, TheEndSaysHowAndTheMinutesUsed) {
    TempDir dir;
    TestDoor t;
    t.StartRemote();
    t.door.LogPath = dir.Path("ft.log").string();
    // 125,000 ms is two minutes and five seconds; the log counts whole minutes, hence "2 minutes
    // used".
    t.os.clock.Advance(125'000);
    t.door.Ending = CallEnding::TimeUp;
    LogEnd(t.door);
    EXPECT_TRUE(dir.ReadFile("ft.log")->ends_with(" end time up, 2 minutes used\n"));
}

// A log that cannot be written costs the call nothing.
TEST(DoorLog, AnUnwritableLogIsPassedOver) {
    TestDoor t;
    t.door.LogPath = "/nonexistent/dir/yl.log";
    EXPECT_NO_THROW(LogEvent(t.door, "start"));
}

// A log whose place cannot be written goes on in the working directory,
// saying first why; where it went is told with a failure's message.
TEST(DoorLog, ALogThatCannotBeWrittenInItsPlaceGoesToTheWorkingDirectory) {
    struct Case {
        const char* Name;
        std::function<void(const TempDir&)> Spoil;
        const char* Why;
    };
    const Case cases[] = {
        {"FolderMissing", [](const TempDir&) {}, "data/kv.log: No such file or directory"},
        {"AFifoInItsPlace",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.Path("data"));
             ASSERT_EQ(::mkfifo(d.Path("data/kv.log").c_str(), 0600), 0);
         },
         "data/kv.log is a FIFO, not a regular file"},
        {"ALinkInItsPlace",
         [](const TempDir& d) {
             // The link's target is relative to its own folder and so leads to data/kv.dat. Those
             // records must stay unchanged, which shows the log was not written through the link.
             d.WriteFile("data/kv.dat", "records");
             std::filesystem::create_symlink("kv.dat", d.Path("data/kv.log"));
         },
         "data/kv.log is a symbolic link, not a regular file"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.Spoil(dir);
        const InDirectory working(dir.Path().string());
        TestDoor t;
        t.os.console.terminal = false;
        t.door.About.Program = "kv";
        ChooseLogPlace(t.door, CommandTail("kv.cfg"), "data");
        // This first event meets the failure: the log moves to kv.log in the working directory,
        // and the reason and "start" both go in there.
        LogEvent(t.door, "start");
        LogEvent(t.door, "end normal");
        const std::string log = dir.ReadFile("kv.log").value_or("");
        EXPECT_NE(log.find(" log moved here: " + std::string(c.Why) + "\n"), std::string::npos)
            << c.Name << log;
        EXPECT_NE(log.find(" start\n"), std::string::npos) << c.Name << log;
        EXPECT_TRUE(log.ends_with(" end normal\n")) << c.Name << log;
        // Cases that make no kv.dat fall back on the expected text, so this check has force for
        // the link alone.
        EXPECT_EQ(dir.ReadFile("data/kv.dat").value_or("records"), "records") << c.Name;
        TellLogPlace(t.door);
        const std::string note = "Door log: kv.log (" + std::string(c.Why) + ")";
        EXPECT_EQ(t.Row(1), note) << c.Name;
        // One note in all, though two events were logged.
        EXPECT_EQ(t.os.told, std::vector<std::string>{note}) << c.Name;
    }
}

// Nowhere to write it, the log is given up, and that is told.
TEST(DoorLog, ALogThatCannotGoAnywhereIsGivenUp) {
    TempDir dir;
    // Both places are spoilt: the data folder is missing and a FIFO has the fallback's name.
    // LogMoved gives the two reasons in the order the places were tried.
    ASSERT_EQ(::mkfifo(dir.Path("kv.log").c_str(), 0600), 0);
    const InDirectory working(dir.Path().string());
    TestDoor t;
    t.door.About.Program = "kv";
    ChooseLogPlace(t.door, CommandTail("kv.cfg"), "data");
    LogEvent(t.door, "start");
    EXPECT_EQ(t.door.LogPath, "");
    EXPECT_EQ(t.door.LogMoved,
              "Door log: none (data/kv.log: No such file or directory; kv.log is a FIFO, not a "
              "regular file)");
}

TEST(DoorLog, ThePlaceFromLogOrTheDataDirectory) {
    struct Case {
        const char* Name;
        const char* Program;
        const char* Tail;
        const char* DataDir;
        const char* Path;
    };
    // Without LOG the path is the data directory, a slash, the program's name and ".log". An empty
    // LOG= is not the same as none: it gives an empty path, which means no log.
    const Case cases[] = {
        {"NamedByLog", "yl", "yl.cfg STDIO LOG=/var/log/doors/yl-node1.log", "data",
         "/var/log/doors/yl-node1.log"},
        {"LogAloneTurnsItOff", "yl", "yl.cfg LOG= STDIO", "data", ""},
        {"InTheDataDirectory", "kv", "kv.cfg", "/srv/kv/data", "/srv/kv/data/kv.log"},
        {"BackslashesOfADosConfiguration", "kv", "kv.cfg", "\\srv\\kv", "/srv/kv/kv.log"},
        {"NoDataDirectoryYet", "ft", "", "", "ft.log"},
        {"NoProgramNoLog", "", "x.cfg", "data", ""},
    };
    for (const Case& c : cases) {
        TestDoor t;
        t.door.About.Program = c.Program;
        ChooseLogPlace(t.door, CommandTail(c.Tail), c.DataDir);
        EXPECT_EQ(t.door.LogPath, c.Path) << c.Name;
    }
}

TEST(CommandTail, NamesTheWordsThatAreNoKeyword) {
    // STDIOX guards against matching by prefix, and lower-case stdio against minding case. The
    // configuration file's name comes first and is not reported.
    const CommandTail tail(
        "yl.cfg STDOI stdio SOCKET=5 raw utf8 LOCKED:19200 XLOCAL CONSOLE=/run/x LOG=/l STDIOX");
    EXPECT_EQ(tail.UnknownKeywords(), (std::vector<std::string>{"STDOI", "STDIOX"}));
    EXPECT_TRUE(CommandTail("yl.cfg").UnknownKeywords().empty());
}

}  // namespace
}  // namespace kit
