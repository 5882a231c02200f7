// CALLINFO.BBS of Wildcat! boards: 29 lines read, one table line per file
// line; written back with the board's own lines 11 and 29 and every line
// after 29, however many there are.

#include <cstdint>
#include <string>

#include "kit/base/text.h"
#include "kit/session/drop_kinds.h"
#include "kit/session/drop_lines.h"
#include "kit/session/open_com_port.h"
#include "kit/session/session_time.h"

namespace kit {
namespace {

// Line 2's speed code: 0 2400, 1 300, 2 1200, 3 9600, 4 19200, 5 38400.
constexpr std::int32_t kSpeedCodeRates[] = {2400, 300, 1200, 9600, 19200, 38400};

// 0 for a code outside the table: BaudRate then stays as it was.
std::int32_t RateOfSpeedCode(double code) {
    // Codes are matched by exact equality, so a fraction such as 2.5 finds no entry and gives 0.
    for (std::size_t i = 0; i < std::size(kSpeedCodeRates); ++i) {
        if (code == static_cast<double>(i)) return kSpeedCodeRates[i];
    }
    return 0;
}

constexpr std::size_t kLinesRead = 29;

}  // namespace

void ReadCallInfo(Door& door, LineRequest& line) {
    DoorSession& s = door.Session;
    CallerInfo& c = s.Caller;
    const DropLines file(BeginReading(door, DropForm::Text));

    s.UserName = file.Item(1);
    const std::int32_t rate = RateOfSpeedCode(file.Number(2));
    if (rate != 0) s.BaudRate = rate;
    c.City = file.Whole(3);
    c.SecurityLevel = file.Int32(4);
    s.MinutesAllowed = file.Single(5);
    s.GraphicsMode = file.Item(6) == "COLOR" ? 1 : 0;
    c.Password = file.Item(7);
    s.UserRecordNumber = file.Single(8);
    c.CallInfoNumber9 = file.Int16(9);
    c.CallClock = file.Item(10);
    c.Conferences = file.Item(12);
    c.CallInfoNumber13 = file.Int16(13);
    c.CallInfoDouble14 = file.Number(14);
    c.ByteLimit = file.Number(15);
    c.DownloadBytes = file.Number(16);
    c.HomePhone = file.Item(17);
    c.LastDateOn = file.Item(18);
    c.ExpertFlag = file.Item(19) == "NOVICE" ? "N" : "Y";
    c.Protocol = file.Item(20);
    c.CallInfoText21 = file.Item(21);
    c.TimesOn = file.Int16(22);
    c.PageLength = file.Int16(23);
    c.CallInfoNumber24 = file.Int16(24);
    c.Uploads = file.Int16(25);
    c.Downloads = file.Int16(26);
    s.DataBits = file.Item(27) == "7" ? 7 : 8;
    const bool local = file.Item(28) == "LOCAL";
    const std::string port = file.Item(29);
    // The port digit is the last character: "COM2" gives 2, and an empty line gives 0.
    s.ComPort = port.empty() ? 0 : CharacterValue(port, port.size() - 1);

    if (local) {
        s.BaudRate = 1;
        s.ComPort = 0;
    }
    s.UserFirstName = FirstWord(s.UserName);

    OpenCallersLine(door, line, rate);

    StartSessionClock(door);

    s.PageBell = 0;
    s.CallerAlarm = 0;
    s.NodeNumber = 1;

    EndReading(door);
}

// Rebuilds the file from the top, so the order of the appends is the file's line order and must
// match the numbers in ReadCallInfo. When ReadBack gives nothing it has already reported why, and
// nothing is written.
void WriteCallInfo(Door& door) {
    const DoorSession& s = door.Session;
    const CallerInfo& c = s.Caller;
    const auto bytes = ReadBack(door);
    if (!bytes) return;
    const DropLines old(*bytes);

    std::string out;
    out += TextLine(s.UserName);
    // The session holds the rate and not its code, so the code comes from the file: 3 goes back as
    // 3, not as 9600.
    out += NumberLine(old.Single(2));
    out += TextLine(c.City);
    out += NumberLine(c.SecurityLevel);
    out += NumberLine(TimeLeft(door));
    out += TextLine(s.GraphicsMode == 1 ? "COLOR" : "MONO");
    out += TextLine(c.Password);
    out += NumberLine(s.UserRecordNumber);
    out += NumberLine(c.CallInfoNumber9);
    out += TextLine(c.CallClock);
    out += TextLine(old.Whole(11));
    out += TextLine(c.Conferences);
    out += NumberLine(c.CallInfoNumber13);
    out += NumberLine(c.CallInfoDouble14);
    out += NumberLine(c.ByteLimit);
    out += NumberLine(c.DownloadBytes);
    out += TextLine(c.HomePhone);
    out += TextLine(c.LastDateOn);
    out += TextLine(c.ExpertFlag.Text() == "N" ? "NOVICE" : "EXPERT");
    out += TextLine(c.Protocol);
    out += TextLine(c.CallInfoText21);
    out += NumberLine(c.TimesOn);
    out += NumberLine(c.PageLength);
    out += NumberLine(c.CallInfoNumber24);
    out += NumberLine(c.Uploads);
    out += NumberLine(c.Downloads);
    out += TextLine(NumberText(s.DataBits));
    out += TextLine(s.BaudRate == 1 ? "LOCAL" : "REMOTE");
    for (std::size_t line = kLinesRead; line <= std::max(kLinesRead, old.Count()); ++line) {
        out += TextLine(old.Whole(line));
    }
    GiveBack(door, out);
}

}  // namespace kit
