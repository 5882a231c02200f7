/*
 * Checks reading and writing of PCBOARD.SYS in its 14.x and 12.x layouts. Tests start from a good
 * record, change bytes at given offsets, and have the fixture place and read the file before they
 * look at the session and the line. The write tests then change session fields or move the clock,
 * write back and, for the most part, compare the whole file with an expected record, so a stray
 * change to a byte outside the written fields fails them too.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "kit/session/drop_files.h"
#include "tests/kit/session/drop_file_fixture.h"
#include "tests/support/case_name.h"

namespace kit::testing {
namespace {

// A PCBOARD.SYS record built field by field; the bytes no field covers hold
// a pattern, so a writer that touches them shows.
class Record {
public:
    explicit Record(std::string from) : bytes(std::move(from)) {}
    // Byte i is 0x80 | i * 7 cut to eight bits: 0x80, 0x87, 0x8E and so on. The high bit is set in
    // each, so the filler cannot pass for a NUL, a blank or an ASCII character.
    explicit Record(std::size_t size = 128) {
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>(0x80 | (i * 7)));
    }
    // Overwrites as many bytes as the text has, so the record keeps its size as long as the text
    // fits. Nothing is padded: a shorter text leaves the rest of the old field in place.
    Record& Text(std::size_t offset, std::string_view text) {
        bytes.replace(offset, text.size(), text);
        return *this;
    }
    // Low byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    Record& Little(std::size_t offset, std::size_t size, std::uint32_t value) {
        for (std::size_t i = 0; i < size; ++i, value >>= 8)
            bytes[offset + i] = static_cast<char>(value);
        return *this;
    }
    Record& Int16(std::size_t offset, std::int16_t v) {
        return Little(offset, 2, std::uint16_t(v));
    }
    // The unsigned cast keeps the bit pattern of a negative value, so -2 is stored as FE FF FF FF.
    Record& Int32(std::size_t offset, std::int32_t v) {
        return Little(offset, 4, std::uint32_t(v));
    }
    // Stores the float's bits, not its value turned into an integer: 1800 becomes 0x44E10000.
    Record& Real32(std::size_t offset, float v) {
        return Little(offset, 4, std::bit_cast<std::uint32_t>(v));
    }
    // The string is built with a length, so a zero byte is written too; a C string would end
    // before it.
    Record& Byte(std::size_t offset, unsigned char v) {
        return Text(offset, std::string(1, char(v)));
    }
    std::uint32_t LittleAt(std::size_t offset, std::size_t size) const {
        std::uint32_t value = 0;
        // Goes from the highest byte down. The test comes before the decrement, so the unsigned
        // index ends the loop at 0 without wrapping first. The cast keeps bytes from 0x80 up from
        // being sign-extended into the bits above them.
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
        return value;
    }

    std::string bytes;
};

// A remote 14.x caller on COM1 at 38400 in colour, the toggles written the
// way the writer gives them back.
Record Pcb14() {
    // The tests below rely on these offsets: 13 port rate, 18 connect rate, 78 time credit, 84
    // name, 109 minutes, 111 node, 121 message mark, 125 port digit. The chain works on a
    // temporary, and returning by value copies it before it is gone.
    return Record()
        .Text(0, "-10 -10 ")  // screen on, printer off, page bell on, alarm off
        .Text(8, " ")
        .Text(11, "Y")
        .Text(13, "38400")
        .Text(18, "38400")
        .Int16(23, 1234)
        .Text(40, "SECRET      ")
        .Int16(63, 2048)
        .Byte(65, 3)
        .Int16(78, 5)
        .Text(84, "JOHN Q SMITH             ")
        .Int16(109, 60)
        .Byte(111, 2)
        .Int32(121, 0x01020304)
        .Text(125, "1");
}

// A remote 12.x caller at 2400 in colour with 30 minutes left.
Record Pcb12() {
    // The time left, at offset 76, is a float in seconds: 1800 is 30 minutes. The port is not set
    // here, as the drop file kind decides it: PCB121 means COM1 and PCB122 means COM2.
    return Record()
        .Text(0, "-10 -10 ")
        .Text(8, "  ")
        .Text(10, "2400")
        .Text(14, "MARY JONES                 ")
        .Text(56, "Y ")
        .Int16(70, 77)
        .Real32(76, 1800);
}

class PcboardTest : public DropFileTest {};

TEST_F(PcboardTest, Reads14xFields) {
    ReadAs("PCB14", "PCBOARD.SYS", Pcb14().bytes);
    EXPECT_EQ(s.UserName, "JOHN Q SMITH");
    EXPECT_EQ(s.UserFirstName, "JOHN");
    EXPECT_EQ(s.Caller.Password.Text(), "SECRET      ");
    EXPECT_EQ(s.Caller.MessageMark, 0x01020304);
    EXPECT_EQ(s.Caller.ByteLimit, 2048);
    EXPECT_EQ(s.Caller.ConferenceNumber, 3);
    EXPECT_EQ(s.UserRecordNumber, 1234);
    EXPECT_EQ(s.NodeNumber, 2);
    EXPECT_EQ(s.MinutesAllowed, 60);
    // Minutes since midnight: a call of 60 minutes that starts at 12:00 ends at 780.
    EXPECT_EQ(s.SessionDeadline, 12 * 60 + 60);
    EXPECT_EQ(s.LogonTime, "12:00");
    // The first eight bytes are four numbers of two characters each, so "-10 -10 " reads as -1, 0,
    // -1, 0. On is -1 and off is 0.
    EXPECT_EQ(s.ScreenDisplay, -1);
    EXPECT_EQ(s.PrinterOn, 0);
    EXPECT_EQ(s.PageBell, -1);
    EXPECT_EQ(s.CallerAlarm, 0);
    EXPECT_EQ(s.SysopNext, 0);
    EXPECT_EQ(s.SysopExitAfter, 0);
    EXPECT_EQ(s.SysopName, "Sam Sysop");
    EXPECT_EQ(s.ComPortName, "COM1:");
    EXPECT_EQ(s.ForeColour, 7);
    EXPECT_EQ(t.os.Line(1).opens, 1);
    EXPECT_EQ(t.os.Line(1).settings.Rate, 38400);
}

struct LineCase {
    const char* what;
    Record record;
    std::int32_t baudRate;
    float comPort, graphics, dataBits;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }
};

class Pcb14Line : public DropFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Pcb14Line, GivesRatePortAndGraphics) {
    const LineCase& c = GetParam();
    ReadAs("PCB14", "PCBOARD.SYS", c.record.bytes);
    EXPECT_EQ(s.BaudRate, c.baudRate);
    EXPECT_EQ(s.ComPort, c.comPort);
    EXPECT_EQ(s.GraphicsMode, c.graphics);
    EXPECT_EQ(s.DataBits, c.dataBits);
    // Rate 1 marks a local call, which must leave both ports unopened. The port read may be 0
    // here, so it cannot serve to pick a line.
    if (c.baudRate == 1) {
        EXPECT_EQ(t.os.Line(1).opens + t.os.Line(2).opens, 0);
    } else {
        const MemoryLine& line = t.os.Line(static_cast<int>(c.comPort));
        EXPECT_EQ(line.opens, 1);
        EXPECT_EQ(line.settings.Rate, c.baudRate);
        EXPECT_EQ(line.settings.DataBits, c.dataBits);
        EXPECT_EQ(line.settings.Parity, c.dataBits == 7 ? 2 : 0);
    }
}

// A call is local when the connect rate says "Local" or when the port digit is 0, blank or NUL; in
// the first case the port number is still kept. A 7 at offset 11 means seven data bits and no
// graphics.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pcb14Line,
    ::testing::Values(LineCase{"port rate blank, connect rate used",
                               Pcb14().Text(13, "    0").Text(18, "2400 "), 2400, 1, 1, 8},
                      LineCase{"Local connect", Pcb14().Text(18, "Local"), 1, 1, 1, 8},
                      LineCase{"port digit 0", Pcb14().Text(125, "0"), 1, 0, 1, 8},
                      LineCase{"port digit blank", Pcb14().Text(125, " "), 1, 0, 1, 8},
                      LineCase{"port digit NUL", Pcb14().Byte(125, 0), 1, 0, 1, 8},
                      LineCase{"port 2", Pcb14().Text(125, "2"), 38400, 2, 1, 8},
                      LineCase{"7 at offset 11", Pcb14().Text(11, "7"), 38400, 1, 0, 7},
                      LineCase{"N at offset 11", Pcb14().Text(11, "N"), 38400, 1, 0, 8}),
    kit::testing::PrintedName());

TEST_F(PcboardTest, TakesBytesAsNumbersAndTextsUpToNulOrTrailingBlanks) {
    ReadAs("PCB14", "PCBOARD.SYS",
           Pcb14()
               .Text(111, "1")
               .Text(84, "ABCDEFGHIJKLMNOPQRSTUVWXY")
               .Text(40, std::string("PASS\0\0\0\0\0\0\0\0", 12))
               .Text(8, "N")
               .bytes);
    // The node is the byte's value and not a digit: the character "1" is 49.
    EXPECT_EQ(s.NodeNumber, 49);
    EXPECT_EQ(s.UserName, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    // The name fills all 25 bytes and has no blank, so the first name is the whole of it.
    EXPECT_EQ(s.UserFirstName, s.UserName);
    EXPECT_EQ(s.Caller.Password.Text(), "PASS        ");
    EXPECT_EQ(s.SysopNext, -1);
    EXPECT_EQ(s.SysopExitAfter, 0);
}

TEST_F(PcboardTest, NameEndsAtItsFirstNul) {
    ReadAs("PCB14", "PCBOARD.SYS",
           Pcb14().Text(84, std::string("ANN LEE\0XXXXXXXXXXXXXXXX", 24)).bytes);
    EXPECT_EQ(s.UserName, "ANN LEE");
    EXPECT_EQ(s.UserFirstName, "ANN");
}

TEST_F(PcboardTest, ShortFileReadsZerosAndGoesBackAsAFullRecord) {
    // 112 bytes end right after the node at offset 111. The node is still read, while the mark and
    // the port digit are missing and count as zero.
    const std::string shortFile = Pcb14().bytes.substr(0, 112);
    ReadAs("PCB14", "PCBOARD.SYS", shortFile);
    EXPECT_EQ(s.BaudRate, 1);  // no port digit: a local call
    EXPECT_EQ(s.ComPort, 0);
    EXPECT_EQ(s.Caller.MessageMark, 0);
    EXPECT_EQ(s.NodeNumber, 2);
    EXPECT_EQ(s.MinutesAllowed, 60);
    WriteBack();
    // Sixteen zero bytes fill the file up to the 128 of a full record.
    EXPECT_EQ(Bytes(), shortFile + std::string(16, '\0'));
}

// Any length short of a record reads its missing bytes as zeros; only a file
// too short to name a caller (the name starts at offset 84) is refused, and
// it is left as it was.
TEST_F(PcboardTest, ShortFilesOfAnyLengthReadWhenTheyNameACaller) {
    // At 84 bytes the file stops just before the name, and one byte more gives "J". At 100 bytes
    // the minutes at offset 109 are missing, yet the file is accepted because it names a caller.
    const struct {
        std::size_t length;
        const char* userName;  // nullptr: refused
    } cases[] = {
        {0, nullptr},          {1, nullptr},          {84, nullptr},         {85, "J"},
        {100, "JOHN Q SMITH"}, {110, "JOHN Q SMITH"}, {111, "JOHN Q SMITH"}, {127, "JOHN Q SMITH"}};
    for (const auto& c : cases) {
        const std::string shortFile = Pcb14().bytes.substr(0, c.length);
        Place("PCBOARD.SYS", shortFile);
        // Each length gets a door of its own, so one that ended on a refused file has no effect on
        // the next case.
        TestDoor door;
        door.s.DropFileKind = "PCB14";
        door.s.DropFilePath = path;
        const auto ended = door.Run([&] { ReadDropFile(door.door, line); });
        EXPECT_EQ(ended.has_value(), c.userName == nullptr) << c.length;
        if (c.userName != nullptr) {
            EXPECT_EQ(door.s.UserName, c.userName) << c.length;
        } else {
            EXPECT_TRUE(door.Row(1).find("gives no caller") != std::string::npos) << c.length;
            EXPECT_EQ(Bytes(), shortFile) << c.length;
        }
    }
}

// Text fields the session did not change go back with their bytes: a
// password padded with NULs keeps its NULs, a flag byte the board left NUL
// stays NUL. A password that changed is written padded with blanks.
TEST_F(PcboardTest, UnchangedTextFieldsKeepTheirBytes) {
    const std::string password("XXX\0\0\0\0\0\0\0\0\0", 12);
    const Record file = Pcb14().Text(40, password).Text(8, std::string(1, '\0'));
    ReadAs("PCB14", "PCBOARD.SYS", file.bytes);
    // The session sees blanks where the file has NULs, so writing its text back unconditionally
    // would change nine bytes.
    EXPECT_EQ(s.Caller.Password.Text(), "XXX" + std::string(9, ' '));
    WriteBack();
    EXPECT_EQ(Bytes(), file.bytes);

    s.Caller.Password = "NEW";
    s.SysopNext = -1;
    WriteBack();
    EXPECT_EQ(Bytes(), Record(file).Text(40, "NEW         ").Text(8, "N").bytes);
}

TEST_F(PcboardTest, BytesPastTheRecordStayOnWriteBack) {
    Record longer(300);
    Record fields = Pcb14();
    // The first 128 bytes become a valid record, and the filler pattern stays in the 172 bytes
    // after it.
    longer.bytes.replace(0, 128, fields.bytes);
    ReadAs("PCB14", "PCBOARD.SYS", longer.bytes);
    WriteBack();
    EXPECT_EQ(Bytes(), longer.bytes);
}

TEST_F(PcboardTest, MissingPortEndsWithThePortError) {
    t.os.absentPorts = {2};
    Place("PCBOARD.SYS", Pcb14().Text(125, "2").bytes);
    // This 2 is the exit code of the ended door, not the number of the absent port.
    EXPECT_EQ(Read("PCB14"), 2);
    EXPECT_TRUE(ScreenShows("Error -9 opening comm port"));
}

TEST_F(PcboardTest, Writes14xBackWithCreditTogglesFlagAndMark) {
    Record file = Pcb14().Text(0, " 0 0 0 0");
    ReadAs("PCB14", "PCBOARD.SYS", file.bytes);
    s.TimeCredit = 7;
    s.PageBell = -1;
    s.Caller.MessageMark = -2;
    WriteBack();
    // The board's credit of 5 and the session's 7 add up to 12. The toggles come back with the
    // blank after the digit, so " 0 0 0 0" with the page bell turned on is "0 0 -10 ".
    const Record expected = file.Text(0, "0 0 -10 ").Int16(78, 12).Int32(121, -2);
    EXPECT_EQ(Bytes(), expected.bytes);
    EXPECT_EQ(Record(Bytes()).LittleAt(109, 2), 60u);
}

TEST_F(PcboardTest, SysopFlagGoesBackAsOneLetterXWinning) {
    const struct {
        float next, exitAfter;
        const char* flag14;
        const char* flag12;
    } cases[] = {{0, 0, " ", "  "}, {-1, 0, "N", "N "}, {0, -1, "X", "X "}, {-1, -1, "X", "X "}};
    for (const auto& c : cases) {
        for (const char* kind : {"PCB14", "PCB121"}) {
            // kind is a char pointer, so one side is made a string to compare the text and not the
            // addresses.
            const bool is14 = kind == std::string("PCB14");
            Place("PCBOARD.SYS", (is14 ? Pcb14() : Pcb12()).bytes);
            s.SysopNext = c.next;
            s.SysopExitAfter = c.exitAfter;
            s.DropFileKind = kind;
            WriteBack();
            EXPECT_EQ(Bytes().substr(8, is14 ? 1 : 2), is14 ? c.flag14 : c.flag12)
                << kind << " next " << c.next << " exit " << c.exitAfter;
        }
    }
}

TEST_F(PcboardTest, RoundTripOf14xKeepsEveryByte) {
    // The toggles of Pcb14 are already in the form the writer uses; with " 0" in place of "0 " the
    // bytes would differ after the round trip.
    const Record file = Pcb14().Text(8, "X");
    ReadAs("PCB14", "PCBOARD.SYS", file.bytes);
    WriteBack();
    EXPECT_EQ(Bytes(), file.bytes);
}

TEST_F(PcboardTest, Reads12xFields) {
    ReadAs("PCB121", "PCBOARD.SYS", Pcb12().Text(8, "X ").bytes);
    EXPECT_EQ(s.UserName, "MARY JONES");
    EXPECT_EQ(s.UserFirstName, "MARY");
    EXPECT_EQ(s.UserRecordNumber, 77);
    EXPECT_EQ(s.MinutesAllowed, 30);
    EXPECT_EQ(s.GraphicsMode, 1);
    EXPECT_EQ(s.SysopExitAfter, -1);
    EXPECT_EQ(s.SysopNext, 0);
    EXPECT_EQ(s.ScreenDisplay, -1);
    EXPECT_EQ(s.PrinterOn, 0);
    EXPECT_EQ(s.PageBell, -1);
    EXPECT_EQ(s.CallerAlarm, 0);
    EXPECT_EQ(s.ComPortName, "COM1:");
    EXPECT_EQ(s.BaudRate, 2400);
    EXPECT_EQ(t.os.Line(1).settings.Rate, 2400);
}

struct Line12Case {
    const char* what;
    const char* kind;
    Record record;
    std::int32_t baudRate;
    float comPort, graphics, minutes;
    friend void PrintTo(const Line12Case& c, std::ostream* os) { *os << c.what; }
};

class Pcb12Line : public DropFileTest, public ::testing::WithParamInterface<Line12Case> {};

TEST_P(Pcb12Line, GivesRatePortGraphicsAndMinutes) {
    const Line12Case& c = GetParam();
    ReadAs(c.kind, "PCBOARD.SYS", c.record.bytes);
    EXPECT_EQ(s.BaudRate, c.baudRate);
    EXPECT_EQ(s.ComPort, c.comPort);
    EXPECT_EQ(s.GraphicsMode, c.graphics);
    EXPECT_EQ(s.MinutesAllowed, c.minutes);
    EXPECT_EQ(t.os.Line(static_cast<int>(c.comPort)).opens, c.baudRate == 1 ? 0 : 1);
}

// Seconds are cut down to whole minutes: 5999 / 60 gives 99, not 100. A local rate in PCB122 still
// leaves the port number at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pcb12Line,
    ::testing::Values(Line12Case{"PCB122 is COM2", "PCB122", Pcb12(), 2400, 2, 1, 30},
                      Line12Case{"L rate is local", "PCB122", Pcb12().Text(10, "LOCL"), 1, 2, 1,
                                 30},
                      Line12Case{"one second short of 100 minutes", "PCB121",
                                 Pcb12().Real32(76, 5999), 2400, 1, 1, 99},
                      Line12Case{"graphics N", "PCB121", Pcb12().Text(56, "N "), 2400, 1, 0, 30}),
    kit::testing::PrintedName());

TEST_F(PcboardTest, Writes12xBackWithTheTimeLeftInSeconds) {
    const Record file = Pcb12().Text(0, " 0 0 0 0");
    ReadAs("PCB121", "PCBOARD.SYS", file.bytes);
    t.os.clock.Advance(10 * 60 * 1000);
    WriteBack();
    // 30 minutes less the 10 that passed leave 20, stored as 1200 seconds. The copy keeps file
    // itself unchanged.
    EXPECT_EQ(Bytes(), Record(file).Text(0, "0 0 0 0 ").Real32(76, 20 * 60).bytes);
}

TEST_F(PcboardTest, TimeUpIn12xGivesBackOnlyTheCredit) {
    ReadAs("PCB121", "PCBOARD.SYS", Pcb12().bytes);
    t.os.clock.Advance(45 * 60 * 1000);
    s.TimeCredit = 3;
    WriteBack();
    // The call ran 15 minutes over its 30. That overrun counts as no time left rather than as a
    // debt, so the 3 minutes of credit alone remain: 180 seconds.
    EXPECT_EQ(std::bit_cast<float>(Record(Bytes()).LittleAt(76, 4)), 180);
}

}  // namespace
}  // namespace kit::testing
