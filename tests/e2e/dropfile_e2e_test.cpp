// Yarnloom under a board: each kind of drop file, the caller on standard
// I/O. The session takes the caller from the file and gives the file back
// when the caller leaves, when the time is up and when the line drops.

#include <gtest/gtest.h>

#include <cstring>

#include "kit/base/text.h"
#include "kit/platform/os/files.h"
#include "tests/support/pipe_process.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace kit::testing {
namespace {

const std::string kYarnloom = std::string(DOORKIT_BIN_DIR) + "/yl";
const std::string kSamples = std::string(DOORKIT_SOURCE_DIR) + "/samples";

// The last line gets its CR LF too, and an empty string becomes an empty line that still holds its
// place.
std::string CrLf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string DoorSys(int minutes) {
    return CrLf({"COM1:",
                 "38400",
                 "8",
                 "1",
                 "N",
                 "Y",
                 "N",
                 "Y",
                 "Y",
                 "ANN LEE",
                 "Springfield",
                 "555-0101",
                 "555-0102",
                 "SECRET",
                 "10",
                 "7",
                 kDropFileDate,
                 std::to_string(minutes * 60),
                 std::to_string(minutes),
                 "GR",
                 "24",
                 "N",
                 "1,2,3",
                 "1",
                 "x",
                 "5",
                 "Z",
                 "0",
                 "0",
                 "0",
                 "9999"});
}

std::string Door32(int minutes) {
    return CrLf({"0", "0", "38400", "Lantern Hill 1.0", "5", "ANN LEE", "Annie", "10",
                 std::to_string(minutes), "1", "1"});
}

// Here the caller's name comes first, so its NameLine is 0.
std::string CallInfo(int minutes) {
    std::string lines;
    const std::string table[] = {
        "ANN LEE", "5",        "Springfield", "10",     std::to_string(minutes),
        "COLOR",   "SECRET",   "5",           "0",      "12:00",
        "x",       "1,2",      "0",           "0",      "9999",
        "0",       "555-0101", kDropFileDate, "EXPERT", "Z",
        "x",       "7",        "24",          "0",      "0",
        "0",       "8",        "REMOTE",      "COM1"};
    for (const std::string& line : table)
        lines += line + "\r\n";
    return lines;
}

// First and last name have a line each, 6 and 7 from 0, which is why kKinds expects only ANN.
std::string DorInfo(int minutes) {
    return CrLf({"Lantern Hill", "Walt", "Fenner", "COM1", "38400 BAUD,N,8,1", "0", "ANN", "LEE",
                 "Springfield", "1", "10", std::to_string(minutes)});
}

// Unlike the other kinds this is one fixed record of 128 bytes without line ends, so the test
// checks it by offset.
std::string Pcboard(int minutes) {
    std::string record(128, ' ');
    // Overwrites as many bytes as the text has, so the record keeps its length as long as the text
    // ends within it.
    auto put = [&](std::size_t at, std::string_view text) {
        record.replace(at, text.size(), text);
    };
    put(0, "-1 0-1 0");
    put(13, "38400");
    put(18, "38400");
    put(84, "ANN LEE");
    record[11] = 'Y';
    record[23] = 5;
    record[24] = 0;
    record[78] = 0;
    record[79] = 0;
    // The minutes are a binary number, low byte first: 30 is stored as 1E 00, and 300 would be 2C
    // 01.
    record[109] = static_cast<char>(minutes & 0xFF);
    record[110] = static_cast<char>(minutes >> 8);
    record[111] = 1;
    record[125] = '1';
    return record;
}

struct Kind {
    const char* Name;  // the drop file's name, which tells its kind
    std::string (*Make)(int minutes);
    bool GivenBack;     // DOOR32.SYS is never written back
    int NameLine;       // the line (0-based) that holds the caller's name when given back
    const char* Name2;  // what that line holds
};

const Kind kKinds[] = {
    {"DOOR.SYS", DoorSys, true, 9, "ANN LEE"},      {"DOOR32.SYS", Door32, false, 0, ""},
    {"CALLINFO.BBS", CallInfo, true, 0, "ANN LEE"}, {"DORINFO1.DEF", DorInfo, true, 6, "ANN"},
    {"PCBOARD.SYS", Pcboard, true, 0, ""},
};

// CaseName() uses these values as indexes into its table of names, so both must keep the same
// order.
enum class Way { Leaves, TimeIsUp, LineDrops };

struct Case {
    Kind kind;
    Way way;
};

class DropFileSession : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        board.CopyTree(kSamples);
        const Case& c = GetParam();
        // Zero minutes make the time run out without any key from the caller; the other ways get
        // 30, enough to reach the menu.
        original = c.kind.Make(c.way == Way::TimeIsUp ? 0 : 30);
        board.WriteFile(std::string("yl/") + c.kind.Name, original);
        // Paths are relative to the board's directory, where the door is started. The first line
        // leads the door to the drop file, and the second is the board name awaited in the
        // farewell.
        board.WriteFile("yl/board.cfg", CrLf({std::string("yl/") + c.kind.Name, "Lantern Hill BBS",
                                              "Walt", "Fenner", "yl/data", "", "100"}));
    }

    TempDir board;
    std::string original;
};

// Plays one way of ending the call, waits for the door to exit, and only then reads the files,
// since the drop file must be in its final state.
TEST_P(DropFileSession, GivesTheDropFileBack) {
    const Case& c = GetParam();
    PipeProcess door(
        {.Argv = {kYarnloom, "yl/board.cfg", "STDIO"}, .WorkDir = board.Path().string()});

    // Leaving and dropping the line both wait for the menu first, so the session is under way when
    // it ends.
    switch (c.way) {
        case Way::Leaves:
            ASSERT_TRUE(door.ReadUntil("Selection")) << door.Buffered();
            door.Write("\r");
            ASSERT_TRUE(door.ReadUntil("Returning you to Lantern Hill BBS...")) << door.Buffered();
            break;
        case Way::TimeIsUp:
            ASSERT_TRUE(door.ReadUntil("Sorry, but your time is up!")) << door.Buffered();
            break;
        case Way::LineDrops:
            ASSERT_TRUE(door.ReadUntil("Selection")) << door.Buffered();
            // On standard I/O the end of the door's input stands for the lost line.
            door.CloseInput();
            break;
    }
    // All three endings must give exit code 0, a dropped line included.
    EXPECT_EQ(door.WaitExit(std::chrono::seconds(15)), ExitStatus::Exited(0));
    EXPECT_EQ(door.ErrorOutput(), "") << "nothing goes to standard error on STDIO";
    EXPECT_FALSE(board.ReadFile("yl/data/ylbusy.net").has_value());

    const std::optional<std::string> after = board.ReadFile(std::string("yl/") + c.kind.Name);
    ASSERT_TRUE(after.has_value());
    // A file that is never given back must match byte for byte; the others may be rewritten in
    // another form, so only chosen parts are compared.
    if (!c.kind.GivenBack) {
        EXPECT_EQ(*after, original);
    } else if (std::strcmp(c.kind.Name, "PCBOARD.SYS") == 0) {
        ASSERT_EQ(after->size(), 128u);
        // The same four fields of two characters, now padded on the right: " 0" went in and "0 "
        // comes back.
        EXPECT_EQ(after->substr(0, 8), "-10 -10 ") << "the toggles come back in the writer's form";
        EXPECT_EQ(after->substr(84, 7), "ANN LEE");
        EXPECT_EQ(after->substr(109, 2), original.substr(109, 2)) << "minutes left are not touched";
    } else {
        const std::vector<std::string> lines = SplitLines(*after);
        // Stops the test here if the file is too short, because the next line indexes without a
        // check.
        ASSERT_GT(lines.size(), static_cast<std::size_t>(c.kind.NameLine)) << *after;
        EXPECT_EQ(lines[c.kind.NameLine], c.kind.Name2) << *after;
        // No line may be lost or added, though the other lines' contents are not compared.
        EXPECT_EQ(SplitLines(original).size(), lines.size());
        EXPECT_NE(after->find("\r\n"), std::string::npos);
    }
}

// Pairs each of the five kinds with each of the three ways, 15 cases in all.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Kind& kind : kKinds) {
        for (Way way : {Way::Leaves, Way::TimeIsUp, Way::LineDrops})
            cases.push_back({kind, way});
    }
    return cases;
}

// GoogleTest allows no dots in parameter names, so DOOR.SYS with Way::Leaves becomes
// DOOR_SYS_Leaves. Names must also be unique, which the pair of kind and way ensures.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const kWays[] = {"Leaves", "TimeIsUp", "LineDrops"};
    std::string name = info.param.kind.Name;
    for (char& ch : name) {
        if (ch == '.') ch = '_';
    }
    return name + "_" + kWays[static_cast<int>(info.param.way)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, DropFileSession, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace kit::testing
