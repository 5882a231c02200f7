/*
 * Writes CALLINFO.BBS samples, has them read as kind WILDCAT and compares the session with them,
 * then has the file written back and compares its lines. CallInfoLines supplies a full sample of
 * 29 lines and swaps in the lines a test names, so each test states only what matters to it.
 * ReadAs places and reads a file in one step, while Place followed by Read lets a test look at how
 * the run ended. The write takes its values from the session the read filled, so WriteBack has to
 * come after a read.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/base/text.h"
#include "tests/kit/session/drop_file_fixture.h"
#include "tests/support/case_name.h"

namespace kit::testing {
namespace {

// A remote caller at 9600 (speed code 3) on COM2 in colour, 45 minutes.
std::vector<std::string> CallInfoLines(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines = {
        "JOHN SMITH",
        "3",
        "Springfield, IL",
        "50",
        "45",
        "COLOR",
        "SECRET",
        "12",
        "7",
        "11:30",
        "line eleven, as it was  ",
        "1,2,3",
        "4",
        "1.5",
        "100000",
        "2048",
        "217-555-1234",
        "12-01-26",
        "EXPERT",
        "Z",
        "TEXT21",
        "42",
        "24",
        "8",
        "5",
        "9",
        "8",
        "REMOTE",
        "COM2",
    };
    // The keys are line numbers counted from 1, so {12, "1,2"} changes lines[11]. A number outside
    // 1 to 29 makes at() throw instead of testing the wrong line.
    for (const auto& [line, text] : changes)
        lines.at(static_cast<std::size_t>(line - 1)) = text;
    return lines;
}

std::string CallInfo(const std::map<int, std::string>& changes = {}) {
    return CrLf(CallInfoLines(changes));
}

class CallInfoTest : public DropFileTest {};

TEST_F(CallInfoTest, ReadsEveryLineIntoItsField) {
    ReadAs("WILDCAT", "CALLINFO.BBS", CallInfo());
    const CallerInfo& c = s.Caller;
    EXPECT_EQ(s.UserName, "JOHN SMITH");
    EXPECT_EQ(s.UserFirstName, "JOHN");
    EXPECT_EQ(s.BaudRate, 9600);
    // Fixed-width fields come back padded with blanks: the 15 characters of the city fill 24, and
    // the 6 of the password fill 12.
    EXPECT_EQ(c.City.Text(), "Springfield, IL         ");
    EXPECT_EQ(c.SecurityLevel, 50);
    EXPECT_EQ(s.MinutesAllowed, 45);
    EXPECT_EQ(s.GraphicsMode, 1);
    EXPECT_EQ(c.Password.Text(), "SECRET      ");
    EXPECT_EQ(s.UserRecordNumber, 12);
    EXPECT_EQ(c.CallInfoNumber9, 7);
    EXPECT_EQ(c.CallClock.Text(), "11:30");
    EXPECT_EQ(TrimRight(c.Conferences.Text()), "1,2,3");
    EXPECT_EQ(c.CallInfoNumber13, 4);
    EXPECT_EQ(c.CallInfoDouble14, 1.5);
    EXPECT_EQ(c.ByteLimit, 100000);
    EXPECT_EQ(c.DownloadBytes, 2048);
    EXPECT_EQ(c.HomePhone.Text(), "217-555-1234 ");
    EXPECT_EQ(c.LastDateOn.Text(), "12-01-26            ");
    // The word EXPERT is held as the flag Y and turned back into the word on writing.
    EXPECT_EQ(c.ExpertFlag.Text(), "Y");
    EXPECT_EQ(c.Protocol.Text(), "Z    ");
    EXPECT_EQ(c.CallInfoText21.Text(), "TEXT21    ");
    EXPECT_EQ(c.TimesOn, 42);
    EXPECT_EQ(c.PageLength, 24);
    EXPECT_EQ(c.CallInfoNumber24, 8);
    EXPECT_EQ(c.Uploads, 5);
    EXPECT_EQ(c.Downloads, 9);
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.ComPort, 2);
    // None of the 29 lines feeds the page bell, the caller alarm or the node number, so these are
    // the values a session has without one.
    EXPECT_EQ(s.PageBell, 0);
    EXPECT_EQ(s.CallerAlarm, 0);
    EXPECT_EQ(s.NodeNumber, 1);
    // The deadline counts minutes since midnight: noon is 720, and 45 allowed minutes make 765.
    EXPECT_EQ(s.SessionDeadline, 12 * 60 + 45);
    EXPECT_EQ(t.os.Line(2).settings.Rate, 9600);
}

struct SpeedCase {
    std::string code, line28, line29;
    std::int32_t baudRate;
    float comPort;
    // GoogleTest finds this by argument-dependent lookup and uses it to show the case in its
    // messages.
    friend void PrintTo(const SpeedCase& c, std::ostream* os) {
        *os << "code " << c.code << " " << c.line28 << " " << c.line29;
    }
};

class CallInfoSpeed : public DropFileTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(CallInfoSpeed, GivesRateAndPort) {
    const SpeedCase& c = GetParam();
    ReadAs("WILDCAT", "CALLINFO.BBS", CallInfo({{2, c.code}, {28, c.line28}, {29, c.line29}}));
    EXPECT_EQ(s.BaudRate, c.baudRate);
    EXPECT_EQ(s.ComPort, c.comPort);
    // A rate of 1 marks a local call, which has port 0 and so no line whose settings could be
    // compared.
    if (c.baudRate != 1) {
        EXPECT_EQ(t.os.Line(static_cast<int>(c.comPort)).settings.Rate, c.baudRate);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CallInfoSpeed,
                         ::testing::Values(SpeedCase{"0", "REMOTE", "COM1", 2400, 1},
                                           SpeedCase{"1", "REMOTE", "COM1", 300, 1},
                                           SpeedCase{"2", "REMOTE", "COM1", 1200, 1},
                                           SpeedCase{"3", "REMOTE", "COM1", 9600, 1},
                                           SpeedCase{"4", "REMOTE", "COM3", 19200, 3},
                                           SpeedCase{"5", "REMOTE", "4", 38400, 4},
                                           SpeedCase{"3", "LOCAL", "COM2", 1, 0}),
                         kit::testing::PrintedName());

TEST_F(CallInfoTest, UnknownSpeedCodeOnARemoteCallEndsWithThePortError) {
    // The highest code with a rate is 5, so 6 leaves the rate at 0 and the run ends with exit code
    // 2.
    Place("CALLINFO.BBS", CallInfo({{2, "6"}}));
    EXPECT_EQ(Read("WILDCAT"), 2);
    EXPECT_EQ(s.BaudRate, 0);
    EXPECT_TRUE(ScreenShows("opening comm port"));
}

TEST_F(CallInfoTest, ExpertGraphicsAndDataBitsLines) {
    const struct {
        std::string line6, line19, line27;
        float graphics;
        const char* expert;
        float dataBits;
    } cases[] = {
        {"COLOR", "NOVICE", "8", 1, "N", 8},
        {"MONO", "EXPERT", "7", 0, "Y", 7},
        {"color", "novice", "7E", 0, "Y", 8},
    };
    for (const auto& c : cases) {
        Place("CALLINFO.BBS",
              CallInfo({{6, c.line6}, {19, c.line19}, {27, c.line27}, {28, "LOCAL"}}));
        ASSERT_FALSE(Read("WILDCAT"));
        EXPECT_EQ(s.GraphicsMode, c.graphics) << c.line6;
        EXPECT_EQ(s.Caller.ExpertFlag.Text(), c.expert) << c.line19;
        EXPECT_EQ(s.DataBits, c.dataBits) << c.line27;
    }
}

TEST_F(CallInfoTest, CommasInTheConferenceListShiftNothing) {
    ReadAs("WILDCAT", "CALLINFO.BBS", CallInfo({{1, "SMITH, JOHN"}, {12, "1,2,3,4,5,6,7"}}));
    EXPECT_EQ(s.UserName, "SMITH, JOHN");
    EXPECT_EQ(TrimRight(s.Caller.Conferences.Text()), "1,2,3,4,5,6,7");
    EXPECT_EQ(s.Caller.CallInfoNumber13, 4);
    EXPECT_EQ(s.ComPort, 2);
}

TEST_F(CallInfoTest, GoesBackWithItsOwnLines11And29) {
    ReadAs("WILDCAT", "CALLINFO.BBS", CallInfo());
    t.os.clock.Advance(15 * 60 * 1000);
    WriteBack();
    const std::vector<std::string> expected = {
        "JOHN SMITH",
        " 3 ",
        "Springfield, IL         ",
        " 50 ",
        " 30 ",
        "COLOR",
        "SECRET      ",
        " 12 ",
        " 7 ",
        "11:30",
        "line eleven, as it was  ",
        "1,2,3" + std::string(45, ' '),
        " 4 ",
        " 1.5 ",
        " 100000 ",
        " 2048 ",
        "217-555-1234 ",
        "12-01-26            ",
        "EXPERT",
        "Z    ",
        "TEXT21    ",
        " 42 ",
        " 24 ",
        " 8 ",
        " 5 ",
        " 9 ",
        " 8",
        "REMOTE",
        "COM2",
    };
    EXPECT_EQ(CrLfLines(), expected);
}

TEST_F(CallInfoTest, KeepsEveryLineAfter29) {
    // On standard input, so that a file without lines 28 and 29 runs too.
    line.Choice.Line = LineChoice::Kind::Stdio;
    line.ByKeyword = true;
    // The counts cover a file that is too short, one of exactly 29 lines, one with a single line
    // more and one with many more.
    for (std::size_t count : {20u, 29u, 30u, 45u}) {
        std::vector<std::string> lines = CallInfoLines();
        // Without the limit of 29, resize would add empty lines where the numbered board lines
        // belong.
        lines.resize(std::min<std::size_t>(count, 29));
        for (std::size_t extra = 30; extra <= count; ++extra) {
            lines.push_back("board line " + std::to_string(extra));
        }
        ReadAs("WILDCAT", "CALLINFO.BBS", Lf(lines));
        WriteBack();
        const std::vector<std::string> back = CrLfLines();
        // A file of 20 lines grows to the full 29 when it is written.
        ASSERT_EQ(back.size(), std::max<std::size_t>(count, 29)) << count;
        EXPECT_EQ(back[10], count >= 11 ? "line eleven, as it was  " : "");
        EXPECT_EQ(back[27], "REMOTE");
        EXPECT_EQ(back[28], count >= 29 ? "COM2" : "");
        if (count > 29) {
            EXPECT_EQ(back.back(), "board line " + std::to_string(count));
        }
    }
}

}  // namespace
}  // namespace kit::testing
