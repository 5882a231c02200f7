// PCBOARD.SYS: record 1 of the file, 128 bytes of fixed fields, little-endian.
// A shorter file reads its missing bytes as zero and goes back as a full
// record; bytes past the record (later layouts) and every byte the writers do
// not set stay as they were.

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "kit/base/text.h"
#include "kit/session/drop_kinds.h"
#include "kit/session/drop_lines.h"
#include "kit/session/open_com_port.h"
#include "kit/session/session_time.h"

namespace kit {
namespace {

constexpr std::size_t kRecordLength = 128;

class Record {
public:
    explicit Record(std::string bytes) : bytes_(std::move(bytes)) {
        if (bytes_.size() < kRecordLength) bytes_.resize(kRecordLength, '\0');
    }
    const std::string& Bytes() const { return bytes_; }

    unsigned Byte(std::size_t offset) const { return static_cast<unsigned char>(bytes_[offset]); }
    char Character(std::size_t offset) const { return bytes_[offset]; }
    std::uint32_t Unsigned(std::size_t offset, std::size_t size) const {
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | Byte(offset + i);
        return value;
    }
    std::int16_t Int16(std::size_t offset) const {
        return static_cast<std::int16_t>(Unsigned(offset, 2));
    }
    std::int32_t Int32(std::size_t offset) const {
        return static_cast<std::int32_t>(Unsigned(offset, 4));
    }
    float Real32(std::size_t offset) const { return std::bit_cast<float>(Unsigned(offset, 4)); }
    // A text field ends at its first NUL and loses its trailing blanks.
    std::string Text(std::size_t offset, std::size_t size) const {
        const std::string field = bytes_.substr(offset, size);
        return TrimRight(field.substr(0, field.find('\0')));
    }
    double Value(std::size_t offset, std::size_t size) const {
        return NumericValue(Text(offset, size));
    }

    void PutUnsigned(std::size_t offset, std::size_t size, std::uint32_t value) {
        for (std::size_t i = 0; i < size; ++i, value >>= 8)
            bytes_[offset + i] = static_cast<char>(value);
    }
    void PutInt16(std::size_t offset, std::int16_t value) {
        PutUnsigned(offset, 2, static_cast<std::uint16_t>(value));
    }
    void PutInt32(std::size_t offset, std::int32_t value) {
        PutUnsigned(offset, 4, static_cast<std::uint32_t>(value));
    }
    void PutReal32(std::size_t offset, float value) {
        PutUnsigned(offset, 4, std::bit_cast<std::uint32_t>(value));
    }
    // The text at the field's full width: filled up with blanks, or cut.
    void PutText(std::size_t offset, std::size_t size, std::string_view text) {
        std::string field(text.substr(0, size));
        field.resize(size, ' ');
        bytes_.replace(offset, size, field);
    }

private:
    std::string bytes_;
};

// Offsets shared by both layouts.
constexpr std::size_t kScreenDisplay = 0, kPrinterOn = 2, kPageBell = 4, kCallerAlarm = 6;
constexpr std::size_t kSysopFlag = 8;

void ReadToggles(const Record& record, DoorSession& s) {
    s.PageBell = static_cast<float>(record.Value(kPageBell, 2));
    s.CallerAlarm = static_cast<float>(record.Value(kCallerAlarm, 2));
    s.ScreenDisplay = static_cast<float>(record.Value(kScreenDisplay, 2));
    s.PrinterOn = static_cast<float>(record.Value(kPrinterOn, 2));
}

// A toggle goes back left-aligned without the leading blank of its number:
// -1 as "-1", 0 as the digit 0 followed by a blank.
std::string ToggleText(float toggle) {
    return TrimLeft(NumberText(toggle));
}

void WriteToggles(Record& record, const DoorSession& s) {
    record.PutText(kPageBell, 2, ToggleText(s.PageBell));
    record.PutText(kCallerAlarm, 2, ToggleText(s.CallerAlarm));
    record.PutText(kScreenDisplay, 2, ToggleText(s.ScreenDisplay));
    record.PutText(kPrinterOn, 2, ToggleText(s.PrinterOn));
}

// Both layouts keep the sysop's flag in the first character at offset 8.
void ReadSysopFlag(const Record& record, DoorSession& s) {
    const char flag = record.Character(kSysopFlag);
    if (flag == 'N') s.SysopNext = -1;
    if (flag == 'X') s.SysopExitAfter = -1;
}

// "X" wins when the sysop asked for both.
std::string SysopFlagLetter(const DoorSession& s) {
    if (s.SysopExitAfter == -1) return "X";
    if (s.SysopNext == -1) return "N";
    return " ";
}

// The letter the flags read from the file would go back as.
std::string FoundFlagLetter(const Record& record) {
    const char flag = record.Character(kSysopFlag);
    return flag == 'X' || flag == 'N' ? std::string(1, flag) : " ";
}

// The sysop's flag goes back as a letter and the field's other bytes as
// `rest`, unless the flags are as the file gives them: then every byte of
// the field stays (a NUL or another letter the board put there included).
void WriteSysopFlag(Record& record, const DoorSession& s, std::string_view rest) {
    const std::string letter = SysopFlagLetter(s);
    if (letter == FoundFlagLetter(record)) return;
    record.PutText(kSysopFlag, 1 + rest.size(), letter + std::string(rest));
}

// A text field that still reads as the session holds it keeps its bytes,
// so a password padded with NULs goes back with its NULs.
void WriteTextField(Record& record, std::size_t offset, std::size_t size, std::string_view text) {
    if (record.Text(offset, size) == TrimRight(text)) return;
    record.PutText(offset, size, text);
}

void TakeUserName(DoorSession& s, std::string name) {
    s.UserName = std::move(name);
    s.UserFirstName = FirstWord(s.UserName);
}

// 14.x layout.
constexpr std::size_t kGraphics14 = 11, kPortRate = 13, kConnectRate = 18;
constexpr std::size_t kUserRecord14 = 23, kPassword = 40, kByteLimit = 63, kConference = 65;
constexpr std::size_t kCreditMinutes = 78, kUserName14 = 84, kMinutesAllowed14 = 109;
constexpr std::size_t kNode = 111, kMessageMark = 121, kPortDigit = 125;

// 12.x layout.
constexpr std::size_t kRate12 = 10, kUserName12 = 14, kGraphics12 = 56;
constexpr std::size_t kUserRecord12 = 70, kSecondsLeft = 76;

}  // namespace

void ReadPcboard14(Door& door, LineRequest& line) {
    DoorSession& s = door.Session;
    CallerInfo& c = s.Caller;
    const Record record(BeginReading(door, DropForm::Record));

    double rate = record.Value(kPortRate, 5);
    if (rate == 0) rate = record.Value(kConnectRate, 5);
    s.BaudRate = record.Character(kConnectRate) == 'L' ? 1 : ToInt32(rate);

    c.Password = record.Text(kPassword, 12);
    c.MessageMark = record.Int32(kMessageMark);
    c.ByteLimit = record.Int16(kByteLimit);
    s.UserRecordNumber = record.Int16(kUserRecord14);

    // The digit's text ends at a NUL too; a port with no digit is a blank.
    const std::string digit = record.Text(kPortDigit, 1);
    s.ComPortName = "COM" + (digit.empty() ? std::string(" ") : digit) + ":";

    TakeUserName(s, record.Text(kUserName14, 25));

    const char graphics = record.Character(kGraphics14);
    s.GraphicsMode = graphics == 'Y' ? 1 : 0;
    if (graphics == '7') {
        s.GraphicsMode = 0;
        s.DataBits = 7;
    }

    s.MinutesAllowed = record.Int16(kMinutesAllowed14);
    s.ComPort = CharacterValue(s.ComPortName, 3);
    if (s.ComPortName == "COM0:" || s.ComPortName == "COM :") {
        s.BaudRate = 1;
        s.ComPort = 0;
    }

    OpenCallersLine(door, line, ToInt32(rate));

    StartSessionClock(door);

    ReadToggles(record, s);
    ReadSysopFlag(record, s);

    s.NodeNumber = static_cast<float>(record.Byte(kNode));
    c.ConferenceNumber = static_cast<std::int16_t>(record.Byte(kConference));

    EndReading(door);
}

void ReadPcboard12(Door& door, LineRequest& line) {
    DoorSession& s = door.Session;
    const Record record(BeginReading(door, DropForm::Record));

    const double rate = record.Value(kRate12, 4);
    s.BaudRate = record.Character(kRate12) == 'L' ? 1 : ToInt32(rate);

    s.ComPortName = s.DropFileKind == "PCB121" ? "COM1:" : "COM2:";

    s.UserRecordNumber = record.Int16(kUserRecord12);
    TakeUserName(s, record.Text(kUserName12, 27));

    s.GraphicsMode = record.Character(kGraphics12) == 'Y' ? 1 : 0;

    s.MinutesAllowed = std::floor(record.Real32(kSecondsLeft) / 60);

    s.ComPort = s.ComPortName == "COM1:" ? 1 : 2;

    OpenCallersLine(door, line, ToInt32(rate));
    StartSessionClock(door);

    ReadToggles(record, s);
    ReadSysopFlag(record, s);

    EndReading(door);
}

void WritePcboard14(Door& door) {
    const DoorSession& s = door.Session;
    auto bytes = ReadBack(door);
    if (!bytes) return;
    Record record(std::move(*bytes));

    const std::int16_t credit = record.Int16(kCreditMinutes);
    record.PutInt32(kMessageMark, s.Caller.MessageMark);
    WriteToggles(record, s);
    WriteSysopFlag(record, s, "");
    record.PutInt16(kCreditMinutes, ToInt16(credit + s.TimeCredit));
    WriteTextField(record, kPassword, 12, s.Caller.Password.Text());

    GiveBack(door, record.Bytes());
}

void WritePcboard12(Door& door) {
    DoorSession& s = door.Session;
    auto bytes = ReadBack(door);
    if (!bytes) return;
    Record record(std::move(*bytes));

    WriteToggles(record, s);
    WriteSysopFlag(record, s, " ");

    s.MinutesLeft = TimeLeft(door);
    if (s.MinutesLeft < 0) s.MinutesLeft = 0;
    s.MinutesLeft += s.TimeCredit;
    record.PutReal32(kSecondsLeft, s.MinutesLeft * 60);

    GiveBack(door, record.Bytes());
}

}  // namespace kit
