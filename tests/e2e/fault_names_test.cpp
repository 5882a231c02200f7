// Names in the data directory that are not the doors' files: a FIFO where
// a log, a recipient's display file or the notes' log should be, a link
// from the log to the statistics file, a data directory that is not there.
// The door neither waits on nor writes through any of them: the call goes
// on, what could not be written is told, and the door log says why, from
// the working directory when its own place is the one that failed.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/e2e/door_call.h"
#include "tests/support/door_clock.h"

namespace kit::testing {
namespace {

constexpr const char* kKvMenu = "Your Choice [Enter = Quit] ( )?";
constexpr const char* kFtMenu = "(Enter = Exit)";

void Fifo(const TempDir& board, const std::string& name) {
    std::filesystem::create_directories(board.Path(name).parent_path());
    ASSERT_EQ(::mkfifo(board.Path(name).c_str(), 0600), 0);
}

std::string OnePlayer(const DoorClock& clock) {
    return kv::testing::HeaderBytes(0, clock.Month(), "NONE") +
           kv::testing::PlayerBytes({"Ann Lee", clock.Date(), 1, 2, 2, 100, 50, 50});
}

// kv's configuration naming a data directory that is not there.
void NoDataDirectory(const TempDir& board) {
    const std::string config = *board.ReadFile("kv/kv.cfg");
    board.WriteFile("kv/kv.cfg", config.substr(0, config.find("kv/data")) + "kv/nowhere\r\n10\r\n");
}

const std::vector<Step> kLeaveKv = {{kKvMenu, "\r"}, {"Returning you to", ""}};
const std::vector<Step> kLeaveFt = {{kFtMenu, "\r"}, {"Returning you to", ""}};

std::vector<Step> NoteTo(const std::string& name, const std::string& outcome) {
    return {{kFtMenu, "1\r"},      {"Use Your Alias?", "\r"},
            {" 1: ", name + "\r"}, {" 2: ", "\r"},
            {"  1: ", "Hello,\r"}, {"  2: ", "/S\r"},
            {outcome, ""},         {"Press [ANY KEY] to continue:", " "},
            {kFtMenu, "\r"}};
}

struct OddName {
    const char* What;
    std::string Door;
    std::function<void(const TempDir&, const DoorClock&)> Prepare;
    std::vector<Step> Steps;
    int Exit;
    std::string LogFile;  // where the door log is, and what it says
    std::string Logged;
    // Files the door must have left as the test made them (but for a
    // month's close, which a door on the clock may find due).
    std::vector<std::string> Untouched;
};

const OddName kOddNames[] = {
    {"KvLogIsAFifo",
     "kv",
     [](const TempDir& b, const DoorClock&) { Fifo(b, "kv/data/kv.log"); },
     kLeaveKv,
     0,
     "kv.log",
     "log moved here: kv/data/kv.log is a FIFO, not a regular file",
     {}},
    {"KvLogLinksToTheStatistics",
     "kv",
     [](const TempDir& b, const DoorClock& clock) {
         b.WriteFile("kv/data/kv.dat", OnePlayer(clock));
         std::filesystem::create_symlink("kv.dat", b.Path("kv/data/kv.log"));
     },
     kLeaveKv,
     0,
     "kv.log",
     "log moved here: kv/data/kv.log is a symbolic link, not a regular file",
     {"kv/data/kv.dat"}},
    {"KvDataDirectoryMissing",
     "kv",
     [](const TempDir& b, const DoorClock&) { NoDataDirectory(b); },
     {{"Error opening kv/nowhere/kv.dat: No such file or directory", ""}},
     2,
     "kv.log",
     "start-up failure: Error opening kv/nowhere/kv.dat: No such file or directory",
     {}},
    {"FtLogIsAFifo",
     "ft",
     [](const TempDir& b, const DoorClock&) { Fifo(b, "ft/data/ft.log"); },
     kLeaveFt,
     0,
     "ft.log",
     "log moved here: ft/data/ft.log is a FIFO, not a regular file",
     {}},
    {"FtRecipientsFileIsAFifo",
     "ft",
     [](const TempDir& b, const DoorClock&) { Fifo(b, "ft/data/3.bbs"); },
     NoteTo("tom hill", "Sorry, the Flitnote to Tom Hill could not be delivered!"),
     0,
     "ft/data/ft.log",
     "Could not open ft/data/3.bbs is a FIFO, not a regular file",
     {}},
    {"FtNotesLogIsAFifo",
     "ft",
     [](const TempDir& b, const DoorClock&) { Fifo(b, "ft/data/fnote.log"); },
     NoteTo("jane doe", "Delivered, but the log could not be written!"),
     0,
     "ft/data/ft.log",
     "Could not append to ft/data/fnote.log is a FIFO, not a regular file",
     {}},
};

class OddNames : public ::testing::TestWithParam<OddName> {};

TEST_P(OddNames, AreNeitherWaitedOnNorWrittenThrough) {
    const OddName& c = GetParam();
    const DoorClock clock;
    std::vector<std::optional<std::string>> before;
    DoorCall call(
        c.Door, LineKind::Pipes,
        [&](const TempDir& board) {
            c.Prepare(board, clock);
            for (const std::string& name : c.Untouched)
                before.push_back(board.ReadFile(name));
        },
        [&](Command& command) { clock.Put(command); });
    ASSERT_TRUE(call.Follow(c.Steps)) << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(c.Exit));
    const std::string log = call.Board().ReadFile(c.LogFile).value_or("");
    EXPECT_NE(log.find(c.Logged), std::string::npos) << log;
    for (std::size_t i = 0; i < c.Untouched.size(); ++i) {
        const std::optional<std::string> after = call.Board().ReadFile(c.Untouched[i]);
        ASSERT_TRUE(after && before[i]) << c.Untouched[i];
        EXPECT_EQ(after->size(), before[i]->size()) << c.Untouched[i];
        EXPECT_EQ(after->find(" pid "), std::string::npos) << "a log line in " << c.Untouched[i];
        if (clock.InOneMonth()) {
            EXPECT_EQ(after, before[i]) << c.Untouched[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OddNames, ::testing::ValuesIn(kOddNames),
                         [](const auto& info) { return std::string(info.param.What); });

// Where the log had to go is said with the failure's message, to the
// operator as to the local screen: the sysop looks for the rest there.
TEST(OddNames, TheFailureSaysWhereTheLogWent) {
    DoorCall call("kv", LineKind::Pipes, NoDataDirectory);
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(2));
    const std::string told = call.Line().ErrorOutput();
    EXPECT_NE(told.find("Door log: kv.log (kv/nowhere/kv.log: No such file or directory)"),
              std::string::npos)
        << told;
}

}  // namespace
}  // namespace kit::testing
