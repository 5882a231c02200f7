/*
 * Builds a 31-line DOOR.SYS in memory, has the reader fill a door session from it, and checks the
 * session's fields, the line that was opened and the bytes written back. A case names just the
 * lines it changes, by their number counted from 1, over one standard remote caller. The usual
 * path is the fixture's ReadAs, or Place and then Read, followed by WriteBack and Bytes on the
 * same path. A write starts from the file on disk, so the file has to be placed first, and what
 * the door left alone can be compared byte for byte.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/base/text.h"
#include "kit/session/drop_files.h"
#include "kit/session/drop_line_form.h"
#include "tests/kit/session/drop_file_fixture.h"
#include "tests/support/case_name.h"

namespace kit::testing {
namespace {

// A remote caller on COM1 at 38400, 8 data bits, node 3, 60 minutes.
std::vector<std::string> DoorSysLines(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines = {
        "COM1:",
        "38400",
        "8",
        "3",
        "N",
        "Y",
        "N",
        "Y",
        "N",
        "JOHN SMITH",
        "Springfield, IL",
        "217-555-1234",
        "217-555-9876",
        "SECRET",
        "110",
        "42",
        "12-01-26",
        "3600",
        "60",
        "GR",
        "24",
        "N",
        "1,2,3",
        "2",
        "01/01/99",
        "17",
        "Z",
        "5",
        "9",
        "123456",
        "9999999",
    };
    for (const auto& [line, text] : changes)
        lines.at(static_cast<std::size_t>(line - 1)) = text;
    return lines;
}

std::string DoorSys(const std::map<int, std::string>& changes = {}) {
    return CrLf(DoorSysLines(changes));
}

class DoorSysTest : public DropFileTest {};

TEST_F(DoorSysTest, ReadsEveryLineIntoItsField) {
    ReadAs("DOORSYS", "DOOR.SYS", DoorSys());
    const CallerInfo& c = s.Caller;
    EXPECT_EQ(s.ComPort, 1);
    EXPECT_EQ(s.BaudRate, 38400);
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.NodeNumber, 3);
    EXPECT_EQ(s.ScreenDisplay, -1);
    EXPECT_EQ(s.PrinterOn, 0);
    EXPECT_EQ(s.PageBell, -1);
    EXPECT_EQ(s.CallerAlarm, 0);
    EXPECT_EQ(s.UserName, "JOHN SMITH");
    EXPECT_EQ(s.UserFirstName, "JOHN");
    // Fixed-width texts keep their padding: the 15 characters of the city are followed by 9 blanks
    // to fill 24.
    EXPECT_EQ(c.City.Text(), "Springfield, IL         ");
    EXPECT_EQ(c.HomePhone.Text(), "217-555-1234 ");
    EXPECT_EQ(c.DataPhone.Text(), "217-555-9876 ");
    EXPECT_EQ(c.Password.Text(), "SECRET      ");
    EXPECT_EQ(c.SecurityLevel, 110);
    EXPECT_EQ(c.TimesOn, 42);
    EXPECT_EQ(c.LastDateOn.Text(), "12-01-26            ");
    EXPECT_EQ(s.MinutesAllowed, 60);
    EXPECT_EQ(s.SessionDeadline, 12 * 60 + 60);
    EXPECT_EQ(s.GraphicsMode, 1);
    EXPECT_EQ(c.PageLength, 24);
    EXPECT_EQ(c.ExpertFlag.Text(), "N");
    EXPECT_EQ(TrimRight(c.Conferences.Text()), "1,2,3");
    EXPECT_EQ(c.ConferenceNumber, 2);
    EXPECT_EQ(c.DoorSysText25.Text(), "01/01/99  ");
    EXPECT_EQ(s.UserRecordNumber, 17);
    EXPECT_EQ(c.Protocol.Text(), "Z    ");
    EXPECT_EQ(c.Uploads, 5);
    EXPECT_EQ(c.Downloads, 9);
    EXPECT_EQ(c.DownloadBytes, 123456);
    EXPECT_EQ(c.ByteLimit, 9999999);
    EXPECT_EQ(s.ComPortName, "");
    EXPECT_EQ(s.RemoteOnly, 0);
    EXPECT_EQ(t.os.Line(1).opens, 1);
}

struct PortCase {
    std::string port, rate, dataBits, line5;
    std::int32_t baudRate;
    float comPort;
    // GoogleTest finds this friend by its argument and prints the case with it, not as raw bytes.
    friend void PrintTo(const PortCase& c, std::ostream* os) {
        *os << c.port << " " << c.rate << " " << c.dataBits << " line 5 " << c.line5;
    }
};

class DoorSysPort : public DropFileTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(DoorSysPort, OpensThePortAtTheRateTheLinesGive) {
    const PortCase& c = GetParam();
    ReadAs("DOORSYS", "DOOR.SYS",
           DoorSys({{1, c.port}, {2, c.rate}, {3, c.dataBits}, {5, c.line5}}));
    EXPECT_EQ(s.BaudRate, c.baudRate);
    EXPECT_EQ(s.ComPort, c.comPort);
    // A rate of 1 is how the COM0: cases come out. They have no port whose settings could be
    // compared, so the check ends here.
    if (c.baudRate == 1) return;
    const MemoryLine& line = t.os.Line(static_cast<int>(c.comPort));
    EXPECT_EQ(line.opens, 1);
    EXPECT_EQ(line.settings.Rate, c.baudRate);
    EXPECT_EQ(line.settings.DataBits, s.DataBits);
    // Parity follows the data bits: the COM1: case with 7 bits expects 2, the cases with 8 bits
    // expect 0.
    EXPECT_EQ(line.settings.Parity, s.DataBits == 7 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DoorSysPort,
                         ::testing::Values(PortCase{"COM0:", "38400", "8", "N", 1, 0},
                                           PortCase{"COM0:", "38400", "8", "Y", 1, 0},
                                           PortCase{"COM2:", "2400", "8", "Y", 19200, 2},
                                           PortCase{"COM1:", "2400", "7", "N", 2400, 1},
                                           PortCase{"COM4", "19200", "8", "19200", 19200, 4},
                                           PortCase{"  COM3:", "9600", "8", "N", 9600, 3}),
                         kit::testing::PrintedName());

// The match is exact, so small "gr" gives 0. One session serves all the cases, and GR comes first:
// the zeros after it show that a read resets the mode and doesn't just leave it.
TEST_F(DoorSysTest, OnlyGrTurnsColourOn) {
    const struct {
        std::string line20;
        float graphics;
    } cases[] = {{"GR", 1}, {"NG", 0}, {"7E", 0}, {"gr", 0}, {"", 0}};
    for (const auto& c : cases) {
        Place("DOOR.SYS", DoorSys({{1, "COM0:"}, {20, c.line20}}));
        // Read gives an exit code only when the door ended, so an empty result means that the
        // reader came through.
        ASSERT_FALSE(Read("DOORSYS"));
        EXPECT_EQ(s.GraphicsMode, c.graphics) << c.line20;
    }
}

TEST_F(DoorSysTest, CommasInANameOrAConferenceListShiftNothing) {
    ReadAs("DOORSYS", "DOOR.SYS",
           DoorSys({{10, "SMITH, JOHN"}, {11, " Here, There"}, {23, "1,2,3,4,5,6,7"}}));
    EXPECT_EQ(s.UserName, "SMITH, JOHN");
    // The first name runs up to the first blank, so the comma stays on it.
    EXPECT_EQ(s.UserFirstName, "SMITH,");
    EXPECT_EQ(TrimRight(s.Caller.City.Text()), " Here, There");  // a whole line
    EXPECT_EQ(s.Caller.HomePhone.Text(), "217-555-1234 ");
    EXPECT_EQ(TrimRight(s.Caller.Conferences.Text()), "1,2,3,4,5,6,7");
    EXPECT_EQ(s.Caller.ConferenceNumber, 2);
    EXPECT_EQ(s.Caller.ByteLimit, 9999999);
}

TEST_F(DoorSysTest, QuotedNameLosesItsQuotes) {
    ReadAs("DOORSYS", "DOOR.SYS", DoorSys({{10, "\"SMITH, JOHN\""}}));
    EXPECT_EQ(s.UserName, "SMITH, JOHN");
}

TEST_F(DoorSysTest, LineKeywordKeepsTheRateOfTheFile) {
    const struct {
        std::string port, rate, line5;
        std::int32_t baudRate;
    } cases[] = {
        {"COM0:", "2400", "N", 2400},
        {"COM0:", "0", "N", 38400},
        {"COM0:", "2400", "Y", 19200},
        {"COM2:", "9600", "N", 9600},
    };
    for (const auto& c : cases) {
        // A door for each case, so that chosenLine comes from this read and not from an earlier
        // one.
        TestDoor fresh;
        LineRequest stdio;
        stdio.Choice.Line = LineChoice::Kind::Stdio;
        stdio.ByKeyword = true;
        Place("DOOR.SYS", DoorSys({{1, c.port}, {2, c.rate}, {5, c.line5}}));
        fresh.s.DropFileKind = "DOORSYS";
        fresh.s.DropFilePath = path;
        ASSERT_FALSE(fresh.Run([&] { ReadDropFile(fresh.door, stdio); }));
        EXPECT_EQ(fresh.s.BaudRate, c.baudRate) << c.port << " " << c.rate;
        EXPECT_EQ(fresh.os.chosenLine.Line, LineChoice::Kind::Stdio);
    }
}

TEST_F(DoorSysTest, ShortFileReadsItsMissingLinesAsEmpty) {
    std::vector<std::string> lines = {"COM0:", "0", "8", "1", "N", "Y", "Y", "Y", "Y", "ANN"};
    lines.resize(18);
    lines.push_back("30");
    ReadAs("DOORSYS", "DOOR.SYS", CrLf(lines));
    EXPECT_EQ(s.UserName, "ANN");
    EXPECT_EQ(s.MinutesAllowed, 30);
    EXPECT_EQ(s.Caller.City.Text(), std::string(24, ' '));
    EXPECT_EQ(s.GraphicsMode, 0);
    EXPECT_EQ(s.Caller.PageLength, 0);
    EXPECT_EQ(s.Caller.Alias, "");
    WriteBack();
    // The write fills the file up from 19 lines to the full 31.
    EXPECT_EQ(CrLfLines().size(), 31u);
}

// Lines 32 and on belong to the board and to later doors of the call (the
// alias on line 36): they come back byte for byte, line ends as they were.
// So does every line of the 31 whose value the door did not change.
TEST_F(DoorSysTest, GoesBackAsItsThirtyOneLinesThenTheBoardsOwnAsTheyWere) {
    std::string boardsOwn;
    // Odd lines end in CR LF and even ones in LF, so a writer that made the ends uniform would
    // fail the comparison.
    for (int extra = 32; extra <= 51; ++extra)
        boardsOwn += "extra line " + std::to_string(extra) + (extra % 2 ? "\r\n" : "\n");
    boardsOwn += "  line 52, no line end \x1a";
    // The city is longer than its 24-character field, and the port has blanks around it. Written
    // from the session both would come back altered; they match only if unchanged lines are copied
    // from the file.
    const std::vector<std::string> written = DoorSysLines(
        {{1, " COM1:  "}, {3, "7"}, {11, "Springfield, IL, a city whose name is long"}});
    ReadAs("DOORSYS", "DOOR.SYS", CrLf(written) + boardsOwn);
    EXPECT_EQ(s.Caller.Alias, "extra line 36");
    t.os.clock.Advance(15 * 60 * 1000);
    s.PrinterOn = -1;
    WriteBack();
    std::vector<std::string> expected = written;
    // Three lines differ: the printer's N is now Y, and 15 minutes are gone, 3600 - 900 = 2700
    // seconds and 60 - 15 = 45 minutes.
    expected[6] = "Y";
    expected[17] = "2700";
    expected[18] = "45";
    EXPECT_EQ(Bytes(), CrLf(expected) + boardsOwn);
}

struct FormCase {
    const char* what;
    std::string file;  // lines 1 to 31 as the board wrote them
    // Lines 7 (the printer switched on), 11 (a city set by the door), 18 and
    // 19 (15 minutes used) as they come back.
    std::string printer, city, seconds, minutes;
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.what; }
};

// The kit's own DOOR.SYS: numbers padded, texts at their full width.
std::string PaddedDoorSys() {
    std::vector<std::string> lines = DoorSysLines();
    // The lines that hold numbers get a blank on both sides: "3600" becomes " 3600 ", and its
    // changed value is expected back as " 2700 ".
    for (const int number : {2, 3, 4, 15, 16, 18, 19, 21, 24, 26, 28, 29, 30, 31}) {
        std::string& line = lines[static_cast<std::size_t>(number - 1)];
        line = " " + line + " ";
    }
    lines[10].resize(24, ' ');
    return CrLf(lines);
}

// LF ends on every line but the printer's, which has CR LF.
std::string MixedEnds() {
    std::vector<std::string> lines = DoorSysLines();
    lines[6] += "\r";
    return Lf(lines);
}

class DoorSysForm : public DropFileTest, public ::testing::WithParamInterface<FormCase> {};

// Synchronet writes LF ends and numbers without blanks, and reads back only
// a value that starts with a digit: a line the door changed is written the
// way the board writes its own.
TEST_P(DoorSysForm, AChangedLineIsWrittenTheWayTheBoardWritesItsLines) {
    const FormCase& c = GetParam();
    ReadAs("DOORSYS", "DOOR.SYS", c.file);
    t.os.clock.Advance(15 * 60 * 1000);
    s.PrinterOn = -1;
    s.Caller.City = "Elsewhere";
    WriteBack();
    const std::string bytes = Bytes();
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        // Each piece keeps its line end, since the end is part of what is compared. Without a
        // further LF, find gives npos and the minimum takes the last byte, so an unfinished tail
        // still counts as a line and the loop ends.
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size() - 1);
        lines.push_back(bytes.substr(at, end + 1 - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 31u) << bytes;
    EXPECT_EQ(lines[6], c.printer);
    EXPECT_EQ(lines[10], c.city);
    EXPECT_EQ(lines[17], c.seconds);
    EXPECT_EQ(lines[18], c.minutes);
    // Every other line as the board wrote it.
    const std::vector<BoardLine> before = BoardLines(c.file, 31);
    // These ten, numbers and texts from the first line to the last, stand for the lines the door
    // didn't change.
    for (const std::size_t same : {1, 2, 5, 10, 12, 15, 20, 23, 26, 31}) {
        EXPECT_EQ(lines[same - 1],
                  std::string(before[same - 1].Text) + std::string(before[same - 1].End))
            << "line " << same;
    }
}

// 9 letters and 15 blanks make the city's full width of 24.
const std::string kElsewhere = "Elsewhere" + std::string(15, ' ');

INSTANTIATE_TEST_SUITE_P(Boards, DoorSysForm,
                         ::testing::Values(FormCase{"SynchronetLfUnpadded", Lf(DoorSysLines()),
                                                    "Y\n", "Elsewhere\n", "2700\n", "45\n"},
                                           FormCase{"CrLfUnpadded", DoorSys(), "Y\r\n",
                                                    "Elsewhere\r\n", "2700\r\n", "45\r\n"},
                                           FormCase{"KitPadded", PaddedDoorSys(), "Y\r\n",
                                                    kElsewhere + "\r\n", " 2700 \r\n", " 45 \r\n"},
                                           FormCase{"MixedLineEnds", MixedEnds(), "Y\r\n",
                                                    "Elsewhere\n", "2700\n", "45\n"}),
                         kit::testing::PrintedName());

// Lines the board did not write go back in the form of the lines it did.
TEST_F(DoorSysTest, LinesTheBoardLeftOutTakeTheFormOfItsOthers) {
    std::vector<std::string> lines = DoorSysLines();
    lines.resize(20);
    ReadAs("DOORSYS", "DOOR.SYS", Lf(lines));
    WriteBack();
    EXPECT_EQ(Bytes(), Lf(lines) + Lf({"0", "", "", "0", "", "0", "", "0", "0", "0", "0"}));
    // The last line without its end is given one when lines follow it.
    Place("DOOR.SYS", Lf(lines).substr(0, Lf(lines).size() - 1));
    ASSERT_FALSE(Read("DOORSYS"));
    WriteBack();
    EXPECT_EQ(Bytes().substr(0, Lf(lines).size()), Lf(lines));
}

TEST_F(DoorSysTest, GraphicsLineFollowsModeAndDataBits) {
    const struct {
        float graphics;
        std::string line3;
        std::string line20;
    } cases[] = {
        {1, "8", "GR"}, {1, "7", "GR"}, {0, "7", "7E"}, {0, "8", "NG"}, {0, "N", "NG"},
    };
    for (const auto& c : cases) {
        Place("DOOR.SYS", DoorSys({{3, c.line3}}));
        s.GraphicsMode = c.graphics;
        s.DropFileKind = "DOORSYS";
        WriteBack();
        EXPECT_EQ(CrLfLines().at(19), c.line20) << c.graphics << " " << c.line3;
    }
}

}  // namespace
}  // namespace kit::testing
