// Drop files as real boards wrote them (samples/README.md says where each
// comes from): each reads without error and goes back in the form its board
// wrote it. Two of them carry lines of their own past line 31 (space-ace
// with mixed line ends, EDandD with comments), which come back untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/platform/os/files.h"
#include "kit/session/drop_line_form.h"
#include "tests/kit/session/drop_file_fixture.h"
#include "tests/support/case_name.h"

namespace kit::testing {
namespace {

// What the board wrote after its first `count` lines, byte for byte.
std::string AfterLines(const std::string& bytes, std::size_t count) {
    std::size_t start = 0;
    while (count-- > 0 && start <= bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        start = end == std::string::npos ? bytes.size() + 1 : end + 1;
    }
    return start < bytes.size() ? bytes.substr(start) : "";
}

// The bytes with some of their lines (from 1, line end and all) replaced.
std::string WithLines(const std::string& bytes, const std::map<int, std::string>& lines) {
    std::string out;
    int number = 1;
    for (const BoardLine& line : BoardLines(bytes, bytes.size())) {
        const auto replaced = lines.find(number++);
        out += replaced != lines.end() ? replaced->second
                                       : std::string(line.Text) + std::string(line.End);
    }
    return out;
}

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string SampleBytes(const std::string& file) {
    const auto samples = std::filesystem::path(__FILE__).parent_path() / "samples";
    return ReadWholeFile((samples / file).string()).value_or("");
}

struct Sample {
    std::string file;  // under samples/
    std::string kind;
    std::string userName;
    std::int32_t baudRate;
    float comPort, minutesAllowed;
    friend void PrintTo(const Sample& c, std::ostream* os) { *os << c.file; }
};

class DropSample : public DropFileTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(DropSample, ReadsAsItsBoardWroteIt) {
    const Sample& c = GetParam();
    const std::string bytes = SampleBytes(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    ReadAs(c.kind, std::filesystem::path(c.file).filename().string(), bytes);
    EXPECT_EQ(s.UserName, c.userName);
    EXPECT_EQ(s.BaudRate, c.baudRate);
    EXPECT_EQ(s.ComPort, c.comPort);
    EXPECT_EQ(s.MinutesAllowed, c.minutesAllowed);
    if (c.baudRate != 1) {
        EXPECT_EQ(t.os.Line(static_cast<int>(c.comPort)).settings.Rate, c.baudRate);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DropSample,
    ::testing::Values(Sample{"space-ace/DOOR.SYS", "DOORSYS", "BEAN ZILLA", 1, 0, 452},
                      Sample{"roo/DOOR.SYS", "DOORSYS", "Frank Boyd", 19200, 4, 998},
                      Sample{"EDandD/DOOR.SYS", "DOORSYS", "John Stephenson", 1, 0, 1440},
                      Sample{"Jezebel/DORINFO1.DEF", "RBBS", "Jason Kessler", 38400, 2, 60}),
    kit::testing::PrintedName());

struct DoorSysSample {
    std::string file;
    // The lines that come back otherwise when the call changed nothing but
    // the time, counted in whole minutes (EDandD's seconds are 10 short of
    // its minutes), and when it used 15 minutes with the printer switched.
    std::map<int, std::string> untouched, afterCall;
    friend void PrintTo(const DoorSysSample& c, std::ostream* os) { *os << c.file; }
};

class DoorSysBack : public DropFileTest, public ::testing::WithParamInterface<DoorSysSample> {};

// A call that changed nothing but the time gives each line back byte for
// byte, its padding and its line end as they were.
TEST_P(DoorSysBack, AnUntouchedCallGoesBackAsTheBoardWroteIt) {
    const DoorSysSample& c = GetParam();
    const std::string bytes = SampleBytes(c.file);
    ReadAs("DOORSYS", "DOOR.SYS", bytes);
    WriteBack();
    EXPECT_EQ(Bytes(), WithLines(bytes, c.untouched));
}

// A line the door changed keeps its line end and the board's way with
// numbers (none of these boards pads them); the rest stays as it was.
TEST_P(DoorSysBack, ChangedLinesKeepTheBoardsForm) {
    const DoorSysSample& c = GetParam();
    const std::string bytes = SampleBytes(c.file);
    ReadAs("DOORSYS", "DOOR.SYS", bytes);
    t.os.clock.Advance(15 * 60 * 1000);
    s.PrinterOn = s.PrinterOn == -1 ? 0 : -1;
    WriteBack();
    EXPECT_EQ(Bytes(), WithLines(bytes, c.afterCall));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DoorSysBack,
    ::testing::Values(
        // Mixed line ends: each changed line keeps its own.
        DoorSysSample{"space-ace/DOOR.SYS", {}, {{7, "Y\r\n"}, {18, "26220\n"}, {19, "437\n"}}},
        // LF only, as Synchronet writes.
        DoorSysSample{"roo/DOOR.SYS", {}, {{7, "Y\n"}, {18, "58980\n"}, {19, "983\n"}}},
        DoorSysSample{"EDandD/DOOR.SYS",
                      {{18, "86400\r\n"}},
                      {{7, "N\r\n"}, {18, "85500\r\n"}, {19, "1425\r\n"}}}),
    kit::testing::PrintedName());

// DORINFO goes back as its writer says.
TEST_F(DropFileTest, DorInfoSampleGoesBackAsItsWriterSays) {
    const std::string bytes = SampleBytes("Jezebel/DORINFO1.DEF");
    ReadAs("RBBS", "DORINFO1.DEF", bytes);
    WriteBack();
    const std::vector<std::string> back = {
        "Planet Zod",
        "Brian",
        "Schulteis",
        "COM2",
        "38400 BAUD,N,8,1",
        " 0 ",
        "Jason",
        "Kessler",
        Pad("Port Orchard, WA", 24),
        " 1 ",
        " 10 ",
        " 60 ",
    };
    EXPECT_EQ(Bytes(), CrLf(back) + AfterLines(bytes, back.size()));
}

}  // namespace
}  // namespace kit::testing
