// Drop files as real boards wrote them (samples/README.md says where each
// comes from): each reads without error and goes back as its writer says.
// Two of them carry lines of their own past line 31 (space-ace with mixed
// line ends, EDandD with comments), which come back untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/platform/os/files.h"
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

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

struct Sample {
    std::string file;  // under samples/
    std::string kind;
    std::string userName;
    std::int32_t baudRate;
    float comPort, minutesAllowed;
    std::vector<std::string> writtenBack;
    friend void PrintTo(const Sample& c, std::ostream* os) { *os << c.file; }
};

class DropSample : public DropFileTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(DropSample, ReadsAndGoesBackAsItsWriterSays) {
    const Sample& c = GetParam();
    const auto samples = std::filesystem::path(__FILE__).parent_path() / "samples";
    const auto bytes = ReadWholeFile((samples / c.file).string());
    ASSERT_TRUE(bytes) << c.file;
    ReadAs(c.kind, std::filesystem::path(c.file).filename().string(), *bytes);
    EXPECT_EQ(s.UserName, c.userName);
    EXPECT_EQ(s.BaudRate, c.baudRate);
    EXPECT_EQ(s.ComPort, c.comPort);
    EXPECT_EQ(s.MinutesAllowed, c.minutesAllowed);
    if (c.baudRate != 1) {
        EXPECT_EQ(t.os.Line(static_cast<int>(c.comPort)).settings.Rate, c.baudRate);
    }

    // The lines the writer gives back, then the board's own lines after the
    // ones read, exactly as they were.
    WriteBack();
    EXPECT_EQ(Bytes(), CrLf(c.writtenBack) + AfterLines(*bytes, c.writtenBack.size()));
}

// What each sample comes back as, line by line.
const std::vector<std::string> kSpaceAceBack = {
    "COM0:",
    " 38400 ",
    " 8 ",
    " 1 ",
    "1",
    "Y",
    "N",
    "Y",
    "Y",
    "BEAN ZILLA",
    Pad("BBS Archives", 24),
    "805-493-8318 ",
    "805-493-8328 ",
    Pad("", 12),
    " 99 ",
    " 2630 ",
    Pad("01-01-71", 20),
    " 27120 ",
    " 452 ",
    "GR",
    " 25 ",
    "N",
    Pad("", 50),
    " 0 ",
    Pad("", 10),
    " 43 ",
    Pad("", 5),
    " 80 ",
    " 203 ",
    " 0 ",
    " 65535 ",
};
const std::vector<std::string> kRooBack = {
    "COM4",
    " 19200 ",
    " 8 ",
    " 1 ",
    "19200",
    "Y",
    "N",
    "Y",
    "Y",
    "Frank Boyd",
    Pad("Lsiefj", 24),
    Pad("", 13),
    Pad("", 13),
    Pad("wotjsys", 12),
    " 9 ",
    " 1 ",
    Pad("08-13-95", 20),
    " 59880 ",
    " 998 ",
    "GR",
    " 19 ",
    "N",
    Pad("1", 50),
    " 1 ",
    "01/01/99  ",
    " 1 ",
    "N    ",
    " 0 ",
    " 0 ",
    " 0 ",
    " 99999 ",
};
const std::vector<std::string> kEdAndDBack = {
    "COM0:",
    " 0 ",
    " 8 ",
    " 1 ",
    "N",
    "Y",
    "Y",
    "Y",
    "Y",
    "John Stephenson",
    Pad("Kingston, Ont", 24),
    "(613)542-8848",
    "(613)542-8848",
    "Mypass      ",
    " 100 ",
    " 14 ",
    Pad("01/01/90", 20),
    " 86400 ",
    " 1440 ",
    "GR",
    " 25 ",
    "N",
    Pad("1,2,3,4,5,6,7", 50),
    " 1 ",
    "01/01/99  ",
    " 1 ",
    "X    ",
    " 0 ",
    " 0 ",
    " 0 ",
    " 9999 ",
};
const std::vector<std::string> kJezebelBack = {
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

INSTANTIATE_TEST_SUITE_P(
    Boards, DropSample,
    ::testing::Values(
        Sample{"space-ace/DOOR.SYS", "DOORSYS", "BEAN ZILLA", 1, 0, 452, kSpaceAceBack},
        Sample{"roo/DOOR.SYS", "DOORSYS", "Frank Boyd", 19200, 4, 998, kRooBack},
        Sample{"EDandD/DOOR.SYS", "DOORSYS", "John Stephenson", 1, 0, 1440, kEdAndDBack},
        Sample{"Jezebel/DORINFO1.DEF", "RBBS", "Jason Kessler", 38400, 2, 60, kJezebelBack}),
    kit::testing::PrintedName());

}  // namespace
}  // namespace kit::testing
