// DOOR.SYS: 31 lines, read one table line per file line; written back as the
// same 31 lines, the board's own port, rate and line 5 kept, then every line
// the board wrote after line 31 exactly as it was (later doors of the call
// read the alias, the birth date and the paths there).

#include <cstdint>
#include <string>

#include "kit/base/text.h"
#include "kit/session/drop_kinds.h"
#include "kit/session/drop_lines.h"
#include "kit/session/open_com_port.h"
#include "kit/session/session_time.h"

namespace kit {
namespace {

// Lines 6 to 9: "Y" turns a toggle on; anything else leaves it off.
void ReadToggle(const DropLines& file, std::size_t line, float& toggle) {
    if (file.Item(line) == "Y") toggle = -1;
}

std::string ToggleLine(float toggle) {
    return TextLine(toggle == -1 ? "Y" : "N");
}

constexpr std::size_t kLinesRead = 31;

}  // namespace

void ReadDoorSys(Door& door, LineRequest& line) {
    DoorSession& s = door.Session;
    CallerInfo& c = s.Caller;
    const DropLines file(BeginReading(door, DropForm::Text));

    const std::string port = file.Item(1);
    s.ComPort = CharacterValue(port, 3);
    if (port.substr(0, 4) == "COM0") {
        s.BaudRate = 1;
        s.ComPort = 0;
    }
    std::int32_t rate = file.Int32(2);
    if (s.BaudRate != 1) s.BaudRate = rate;
    s.DataBits = file.Single(3);
    s.NodeNumber = file.Single(4);
    // Line 5 "Y": the board keeps the modem at 19200.
    if (file.Item(5) == "Y") {
        rate = 19200;
        if (s.BaudRate != 1) s.BaudRate = rate;
    }
    ReadToggle(file, 6, s.ScreenDisplay);
    ReadToggle(file, 7, s.PrinterOn);
    ReadToggle(file, 8, s.PageBell);
    ReadToggle(file, 9, s.CallerAlarm);
    s.UserName = file.Item(10);
    c.City = file.Whole(11);
    c.HomePhone = file.Item(12);
    c.DataPhone = file.Item(13);
    c.Password = file.Item(14);
    c.SecurityLevel = file.Int32(15);
    c.TimesOn = file.Int16(16);
    c.LastDateOn = file.Item(17);
    s.MinutesAllowed = file.Single(19);
    s.GraphicsMode = file.Item(20) == "GR" ? 1 : 0;
    c.PageLength = file.Int16(21);
    c.ExpertFlag = file.Item(22);
    c.Conferences = file.Item(23);
    c.ConferenceNumber = file.Int16(24);
    c.DoorSysText25 = file.Item(25);
    s.UserRecordNumber = file.Single(26);
    c.Protocol = file.Item(27);
    c.Uploads = file.Int16(28);
    c.Downloads = file.Int16(29);
    c.DownloadBytes = file.Number(30);
    c.ByteLimit = file.Number(31);
    c.Alias = TrimText(file.Whole(36));

    s.UserFirstName = FirstWord(s.UserName);

    OpenCallersLine(door, line, rate);

    StartSessionClock(door);

    EndReading(door);
}

void WriteDoorSys(Door& door) {
    DoorSession& s = door.Session;
    const CallerInfo& c = s.Caller;
    const auto bytes = ReadBack(door);
    if (!bytes) return;
    const DropLines old(*bytes);
    s.DataBits = old.Single(3);

    const float minutesLeft = TimeLeft(door);
    // Every line goes back, so the board finds lines 21 to 31 where it put
    // them: a plain-text caller on any line but 7E gets "NG".
    std::string graphics = "NG";
    if (s.GraphicsMode == 1) {
        graphics = "GR";
    } else if (s.DataBits == 7) {
        graphics = "7E";
    }

    std::string out;
    out += TextLine(old.Item(1));
    out += NumberLine(old.Int32(2));
    out += NumberLine(s.DataBits);
    out += NumberLine(s.NodeNumber);
    out += TextLine(old.Item(5));
    out += ToggleLine(s.ScreenDisplay);
    out += ToggleLine(s.PrinterOn);
    out += ToggleLine(s.PageBell);
    out += ToggleLine(s.CallerAlarm);
    out += TextLine(s.UserName);
    out += TextLine(c.City);
    out += TextLine(c.HomePhone);
    out += TextLine(c.DataPhone);
    out += TextLine(c.Password);
    out += NumberLine(c.SecurityLevel);
    out += NumberLine(c.TimesOn);
    out += TextLine(c.LastDateOn);
    out += NumberLine(minutesLeft * 60);
    out += NumberLine(minutesLeft);
    out += TextLine(graphics);
    out += NumberLine(c.PageLength);
    out += TextLine(c.ExpertFlag);
    out += TextLine(c.Conferences);
    out += NumberLine(c.ConferenceNumber);
    out += TextLine(c.DoorSysText25);
    out += NumberLine(s.UserRecordNumber);
    out += TextLine(c.Protocol);
    out += NumberLine(c.Uploads);
    out += NumberLine(c.Downloads);
    out += NumberLine(c.DownloadBytes);
    out += NumberLine(c.ByteLimit);
    out += BytesAfterLines(*bytes, kLinesRead);
    GiveBack(door, out);
}

}  // namespace kit
