// DORINFOn.DEF of RBBS-style boards: 12 lines read, one table line per file
// line; written back as 12 lines, the board's own lines 1 to 5 and 8 kept,
// then every line the board wrote after line 12 exactly as it was.

#include <cstdint>
#include <string>

#include "kit/session/drop_kinds.h"
#include "kit/session/drop_lines.h"
#include "kit/session/open_com_port.h"
#include "kit/session/session_time.h"

namespace kit {
namespace {

constexpr std::size_t kLinesRead = 12;

}  // namespace

void ReadDorInfo(Door& door, LineRequest& line) {
    DoorSession& s = door.Session;
    CallerInfo& c = s.Caller;
    const DropLines file(BeginReading(door, DropForm::Text));

    s.ComPort = CharacterValue(file.Whole(4), 3);
    // "2400 BAUD,E,7,1": the rate before the first blank, the data bits 8
    // places after it. A line without a blank is the rate alone.
    const std::string& framing = file.Whole(5);
    const std::size_t blank = framing.find(' ');
    s.BaudRate = ToInt32(NumericValue(framing.substr(0, blank)));
    if (blank != std::string::npos && blank + 8 < framing.size()) {
        s.DataBits = CharacterValue(framing, blank + 8);
    }
    s.UserFirstName = file.Whole(7);
    const std::string& lastName = file.Whole(8);
    c.City = file.Whole(9);
    s.GraphicsMode = file.Single(10);
    c.SecurityLevel = file.Int32(11);
    s.MinutesAllowed = file.Single(12);

    s.UserName = s.UserFirstName + " " + lastName;
    const std::int32_t rate = s.BaudRate;
    if (s.BaudRate == 0) {
        s.BaudRate = 1;
        s.ComPort = 0;
    }

    OpenCallersLine(door, line, rate);

    StartSessionClock(door);

    s.PageBell = 0;
    s.CallerAlarm = 0;
    s.NodeNumber = 1;

    EndReading(door);
}

void WriteDorInfo(Door& door) {
    DoorSession& s = door.Session;
    const auto bytes = ReadBack(door);
    if (!bytes) return;
    const DropLines old(*bytes);
    s.UserFirstName = old.Whole(7);
    s.GraphicsMode = old.Single(10);

    std::string out;
    for (std::size_t line = 1; line <= 5; ++line)
        out += TextLine(old.Whole(line));
    out += NumberLine(old.Single(6));
    out += TextLine(s.UserFirstName);
    out += TextLine(old.Whole(8));
    out += TextLine(s.Caller.City);
    out += NumberLine(s.GraphicsMode);
    out += NumberLine(s.Caller.SecurityLevel);
    out += NumberLine(TimeLeft(door));
    out += BytesAfterLines(*bytes, kLinesRead);
    GiveBack(door, out);
}

}  // namespace kit
