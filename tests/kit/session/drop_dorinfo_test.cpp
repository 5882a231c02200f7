/*
 * Checks that a DORINFO file fills the session and goes back with the session's values in its
 * first twelve lines. The tests change single lines of one good file, let the fixture place and
 * read it, then compare session fields and the settings of the in-memory line. Writing back is
 * tested last, on bytes, after the clock has moved.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/kit/session/drop_file_fixture.h"
#include "tests/support/case_name.h"

namespace kit::testing {
namespace {

// A remote caller on COM1 at 2400, 8 data bits, colour, 45 minutes.
std::vector<std::string> DorInfoLines(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines = {
        "Test Board",      "SAM", "SYSOP", "COM1", "2400 BAUD,N,8,1", " 0", "JOHN", "SMITH",
        "Springfield, IL", "1",   "50",    "45",
    };
    // Keys are line numbers counted from 1, so {5, text} replaces lines[4]. A key outside 1 to 12
    // makes at() throw instead of writing past the vector.
    for (const auto& [line, text] : changes)
        lines.at(static_cast<std::size_t>(line - 1)) = text;
    return lines;
}

std::string DorInfo(const std::map<int, std::string>& changes = {}) {
    return CrLf(DorInfoLines(changes));
}

class DorInfoTest : public DropFileTest {};

TEST_F(DorInfoTest, ReadsEveryLineIntoItsField) {
    ReadAs("RBBS", "DORINFO1.DEF", DorInfo());
    EXPECT_EQ(s.ComPort, 1);
    EXPECT_EQ(s.BaudRate, 2400);
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.UserFirstName, "JOHN");
    EXPECT_EQ(s.UserName, "JOHN SMITH");
    EXPECT_EQ(s.Caller.City.Text(), "Springfield, IL         ");
    EXPECT_EQ(s.GraphicsMode, 1);
    EXPECT_EQ(s.Caller.SecurityLevel, 50);
    EXPECT_EQ(s.MinutesAllowed, 45);
    // The deadline is in minutes since midnight: noon, 720, plus 45 gives 765.
    EXPECT_EQ(s.SessionDeadline, 12 * 60 + 45);
    EXPECT_EQ(s.PageBell, 0);
    EXPECT_EQ(s.CallerAlarm, 0);
    EXPECT_EQ(s.NodeNumber, 1);
    EXPECT_EQ(t.os.Line(1).settings.Rate, 2400);
}

struct FramingCase {
    std::string port, framing;
    std::int32_t baudRate;
    float comPort, dataBits;
    friend void PrintTo(const FramingCase& c, std::ostream* os) {
        *os << c.port << " " << c.framing;
    }
};

class DorInfoFraming : public DropFileTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(DorInfoFraming, GivesRateDataBitsAndPort) {
    const FramingCase& c = GetParam();
    ReadAs("RBBS", "DORINFO1.DEF", DorInfo({{4, c.port}, {5, c.framing}}));
    EXPECT_EQ(s.BaudRate, c.baudRate);
    EXPECT_EQ(s.ComPort, c.comPort);
    EXPECT_EQ(s.DataBits, c.dataBits);
    // Rate 1 stands for a local call, which has no line settings to compare.
    if (c.baudRate == 1) return;
    const MemoryLine& line = t.os.Line(static_cast<int>(c.comPort));
    EXPECT_EQ(line.settings.Rate, c.baudRate);
    EXPECT_EQ(line.settings.DataBits, c.dataBits);
    EXPECT_EQ(line.settings.Parity, c.dataBits == 7 ? 2 : 0);
}

// A rate of 0 and an empty line both make the call local. "19200" without framing falls back to 8
// data bits.
INSTANTIATE_TEST_SUITE_P(Cases, DorInfoFraming,
                         ::testing::Values(FramingCase{"COM1", "0 BAUD,N,8,1", 1, 0, 8},
                                           FramingCase{"COM1", "2400 BAUD,E,7,1", 2400, 1, 7},
                                           FramingCase{"COM2", "38400 BAUD,N,8,1", 38400, 2, 8},
                                           FramingCase{"COM3", "19200", 19200, 3, 8},
                                           FramingCase{"COM1", "", 1, 0, 8}),
                         kit::testing::PrintedName());

TEST_F(DorInfoTest, GraphicsLineGivesTheModeAsItStands) {
    for (const auto& [line10, graphics] : {std::pair{"0", 0.0f}, {"1", 1.0f}, {"2", 2.0f}}) {
        Place("DORINFO1.DEF", DorInfo({{5, "0 BAUD,N,8,1"}, {10, line10}}));
        ASSERT_FALSE(Read("RBBS"));
        EXPECT_EQ(s.GraphicsMode, graphics) << line10;
    }
}

// Lines 13 and on are the board's: they come back byte for byte.
TEST_F(DorInfoTest, GoesBackAsTwelveLinesThenTheBoardsOwnAsTheyWere) {
    // The bare LF, the blank line and the missing last line end would each show a writer that
    // split and rejoined this part.
    const std::string boardsOwn = "line 13\nline 14\r\n\r\nline 16";
    ReadAs("RBBS", "DORINFO1.DEF", CrLf(DorInfoLines()) + boardsOwn);
    t.os.clock.Advance(15 * 60 * 1000);
    WriteBack();
    const std::vector<std::string> expected = {
        "Test Board",
        "SAM",
        "SYSOP",
        "COM1",
        "2400 BAUD,N,8,1",
        " 0 ",
        "JOHN",
        "SMITH",
        "Springfield, IL         ",
        " 1 ",
        " 50 ",
        " 30 ",
    };
    EXPECT_EQ(Bytes(), CrLf(expected) + boardsOwn);
}

}  // namespace
}  // namespace kit::testing
