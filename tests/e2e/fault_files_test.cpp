// Files the door reads that are missing, empty, cut short or binary
// garbage: its configuration, the drop file and each door's data files. The
// door either says what is wrong, naming the file, and ends, or goes on to
// its menu; either way it ends, and no other file loses its bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/e2e/door_call.h"
#include "tests/support/door_clock.h"
#include "tests/support/odd_files.h"

namespace kit::testing {
namespace {

enum class Damage { Missing, Empty, Short, Garbage };

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "Missing";
        case Damage::Empty:
            return "Empty";
        case Damage::Short:
            return "Short";
        case Damage::Garbage:
            return "Garbage";
    }
    return "";
}

void Apply(const TempDir& board, const std::string& file, Damage damage) {
    const std::filesystem::path path = board.Path(file);
    const std::string good = *board.ReadFile(file);
    switch (damage) {
        case Damage::Missing:
            std::filesystem::remove(path);
            break;
        case Damage::Empty:
            board.WriteFile(file, "");
            break;
        case Damage::Short:
            board.WriteFile(file, good.substr(0, good.size() / 3));
            break;
        case Damage::Garbage:
            board.WriteFile(file, GarbageBytes(26));
            break;
    }
}

struct DamagedFile {
    const char* What;
    std::string Door;
    std::string File;         // "config" for the door's configuration file
    std::string Config = "";  // of the door's folder; empty: the door's own
};

const DamagedFile kFiles[] = {
    {"YlConfig", "yl", "config"},
    {"YlDropFile", "yl", "DOOR.SYS"},
    {"YlCallerFile", "yl", "yl/sysop.txt", "sysop.cfg"},
    {"YlStory", "yl", "yl/data/yarns.txt"},
    {"FtConfig", "ft", "config"},
    {"FtCallerFile", "ft", "ft/sysop.txt", "sysop.cfg"},
    {"FtUsers", "ft", "ft/users.dat"},
    {"FtMenuScreen", "ft", "ft/data/fts.scr"},
    {"FtCounters", "ft", "ft/data/ft.dat"},
    {"KvConfig", "kv", "config"},
    {"KvStats", "kv", "kv/data/kv.dat"},
    {"KvMenuScreen", "kv", "kv/data/kivmenu.scr"},
};

// The data files a board has after some calls in the clock's month, so
// that each can be spoilt.
void UsedBoard(const TempDir& board, const DoorClock& clock) {
    board.WriteFile("ft/data/ft.dat", clock.Date(-30) + "\r\n 5 \r\n");
    board.WriteFile("kv/data/kv.dat",
                    kv::testing::FileBytes(kv::testing::HeaderBytes(0, clock.Month(), "ANN SMITH"),
                                           {{"ANN SMITH", clock.Date(-9), 0, 3, 3, 100, 80, 80},
                                            {"BOB JONES", clock.Date(-8), 0, 2, 2, 50, 40, 40}}));
}

const char* MenuPrompt(const std::string& door) {
    return door == "kv" ? "Your Choice [Enter = Quit] ( )?" : "(Enter = Exit)";
}

std::map<std::string, std::string> AllFiles(const TempDir& board) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(board.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = std::filesystem::relative(entry.path(), board.Path()).string();
        files[name] = *board.ReadFile(name);
    }
    return files;
}

class DamagedFiles : public ::testing::TestWithParam<std::tuple<DamagedFile, Damage>> {};

TEST_P(DamagedFiles, AreToldOrLivedWithAndSpoilNothingElse) {
    const auto& [damaged, damage] = GetParam();
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    const DoorClock clock;
    UsedBoard(board.Dir(), clock);
    const std::string config =
        damaged.Door + "/" + (damaged.Config.empty() ? damaged.Door + ".cfg" : damaged.Config);
    Command command =
        board.DoorCommand(BuiltProgram(damaged.Door), config, LineKind::Pipes, DropFile::DoorSys);
    clock.Put(command);
    const std::string file = damaged.File == "config" ? command.Argv[1] : damaged.File;
    Apply(board.Dir(), file, damage);
    std::map<std::string, std::string> before = AllFiles(board.Dir());

    CallerLine line(LineKind::Pipes, command);
    VisibleText screen(line.FromProgram());
    const bool atMenu = screen.WaitFor(MenuPrompt(damaged.Door), milliseconds(5000));
    if (atMenu) line.HangUp();
    const std::optional<ExitStatus> status = line.WaitExit();
    ASSERT_TRUE(status) << "the door never ended";
    EXPECT_EQ(status->Signal, 0);
    if (!atMenu) {
        const std::string told = line.ErrorOutput() + screen.Shown();
        const std::string name = std::filesystem::path(file).filename().string();
        EXPECT_NE(told.find(name), std::string::npos) << "not named: " << told;
    }

    // The drop file goes back at a door's close, whole; files are made.
    std::map<std::string, std::string> after = AllFiles(board.Dir());
    if (after["DOOR.SYS"] != before["DOOR.SYS"] && file != "DOOR.SYS") {
        EXPECT_TRUE(DoorSysGivenBack(board.Dir())) << after["DOOR.SYS"];
        after["DOOR.SYS"] = before["DOOR.SYS"];
    }
    before.erase(file);
    after.erase(file);
    // A kv that found a new month at its start closed the old one.
    if (!clock.InOneMonth()) {
        before.erase("kv/data/kv.dat");
        after.erase("kv/data/kv.dat");
    }
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(after[name], bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFiles,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(Damage::Missing, Damage::Empty,
                                                              Damage::Short, Damage::Garbage)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).What) +
                                    DamageName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace kit::testing
