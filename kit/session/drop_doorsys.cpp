// DOOR.SYS: 31 lines, read one table line per file line; written back as the
// same 31 lines, then every line the board wrote after line 31 exactly as it
// was (later doors of the call read the alias, the birth date and the paths
// there). A line whose value the door did not change goes back byte for byte;
// one it changed is written the way the board writes its lines (its numbers
// padded with blanks or not, the line's own end), so the board reads back
// what it reads from its own files.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/session/drop_kinds.h"
#include "kit/session/drop_line_form.h"
#include "kit/session/drop_lines.h"
#include "kit/session/open_com_port.h"
#include "kit/session/session_time.h"

namespace kit {
namespace {

constexpr std::size_t kLinesRead = 31;

// Lines 6 to 9: "Y" turns a toggle on; anything else leaves it off.
void ReadToggle(const DropLines& file, std::size_t line, float& toggle) {
    if (file.Item(line) == "Y") toggle = -1;
}

// The caller's part of the file (every line but the port's 1, 2 and 5): what
// the reader takes, and what the writer holds the door's values against.
void TakeCallerLines(const DropLines& file, DoorSession& s) {
    CallerInfo& c = s.Caller;
    s.DataBits = file.Single(3);
    s.NodeNumber = file.Single(4);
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
}

// What the door gives back on lines 1 to 31: the session's fields, the lines
// the board's port is kept from, and the time left.
struct Held {
    const DoorSession& Session;
    const DropLines& Old;
    float MinutesLeft;
    float SecondsLeft;
};

enum class LineForm { Number, Text };

struct BackLine {
    LineForm Form;
    // A number without its leading blank, a text field at its full width.
    std::string (*Value)(const Held&);
};

template <typename T>
std::string Bare(T value) {
    return TrimLeft(NumberText(value));
}

std::string Toggle(float toggle) {
    return toggle == -1 ? "Y" : "N";
}

// Every line goes back, so the board finds lines 21 to 31 where it put
// them: a plain-text caller on any line but 7E gets "NG".
std::string Graphics(const DoorSession& s) {
    if (s.GraphicsMode == 1) return "GR";
    return s.DataBits == 7 ? "7E" : "NG";
}

constexpr LineForm kNumber = LineForm::Number, kText = LineForm::Text;

// clang-format off
constexpr std::array<BackLine, kLinesRead> kBackLines = {{
    {kText,   [](const Held& h) { return h.Old.Item(1); }},
    {kNumber, [](const Held& h) { return Bare(h.Old.Int32(2)); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.DataBits); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.NodeNumber); }},
    {kText,   [](const Held& h) { return h.Old.Item(5); }},
    {kText,   [](const Held& h) { return Toggle(h.Session.ScreenDisplay); }},
    {kText,   [](const Held& h) { return Toggle(h.Session.PrinterOn); }},
    {kText,   [](const Held& h) { return Toggle(h.Session.PageBell); }},
    {kText,   [](const Held& h) { return Toggle(h.Session.CallerAlarm); }},
    {kText,   [](const Held& h) { return h.Session.UserName; }},
    {kText,   [](const Held& h) { return h.Session.Caller.City.Text(); }},
    {kText,   [](const Held& h) { return h.Session.Caller.HomePhone.Text(); }},
    {kText,   [](const Held& h) { return h.Session.Caller.DataPhone.Text(); }},
    {kText,   [](const Held& h) { return h.Session.Caller.Password.Text(); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.Caller.SecurityLevel); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.Caller.TimesOn); }},
    {kText,   [](const Held& h) { return h.Session.Caller.LastDateOn.Text(); }},
    {kNumber, [](const Held& h) { return Bare(h.SecondsLeft); }},
    {kNumber, [](const Held& h) { return Bare(h.MinutesLeft); }},
    {kText,   [](const Held& h) { return Graphics(h.Session); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.Caller.PageLength); }},
    {kText,   [](const Held& h) { return h.Session.Caller.ExpertFlag.Text(); }},
    {kText,   [](const Held& h) { return h.Session.Caller.Conferences.Text(); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.Caller.ConferenceNumber); }},
    {kText,   [](const Held& h) { return h.Session.Caller.DoorSysText25.Text(); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.UserRecordNumber); }},
    {kText,   [](const Held& h) { return h.Session.Caller.Protocol.Text(); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.Caller.Uploads); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.Caller.Downloads); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.Caller.DownloadBytes); }},
    {kNumber, [](const Held& h) { return Bare(h.Session.Caller.ByteLimit); }},
}};
// clang-format on

std::vector<std::size_t> NumberLines() {
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < kBackLines.size(); ++i) {
        if (kBackLines[i].Form == kNumber) numbers.push_back(i + 1);
    }
    return numbers;
}

}  // namespace

void ReadDoorSys(Door& door, LineRequest& line) {
    DoorSession& s = door.Session;
    const DropLines file(BeginReading(door, DropForm::Text));

    const std::string port = file.Item(1);
    s.ComPort = CharacterValue(port, 3);
    if (port.substr(0, 4) == "COM0") {
        s.BaudRate = 1;
        s.ComPort = 0;
    }
    std::int32_t rate = file.Int32(2);
    if (s.BaudRate != 1) s.BaudRate = rate;
    // Line 5 "Y": the board keeps the modem at 19200.
    if (file.Item(5) == "Y") {
        rate = 19200;
        if (s.BaudRate != 1) s.BaudRate = rate;
    }
    TakeCallerLines(file, s);

    s.UserFirstName = FirstWord(s.UserName);

    OpenCallersLine(door, line, rate);

    StartSessionClock(door);

    EndReading(door);
}

void WriteDoorSys(Door& door) {
    DoorSession& s = door.Session;
    const auto bytes = ReadBack(door);
    if (!bytes) return;
    const DropLines old(*bytes);
    s.DataBits = old.Single(3);
    DoorSession asWritten;
    TakeCallerLines(old, asWritten);

    const float minutesLeft = TimeLeft(door);
    const Held now{s, old, minutesLeft, minutesLeft * 60};
    const Held then{asWritten, old, asWritten.MinutesAllowed, old.Single(18)};
    const std::vector<BoardLine> lines = BoardLines(*bytes, kLinesRead);
    const BoardForm form(lines, NumberLines());

    std::string out;
    for (std::size_t i = 0; i < kBackLines.size(); ++i) {
        const BackLine& back = kBackLines[i];
        const std::string value = back.Value(now);
        const bool written = i < lines.size();
        // The last of fewer lines than 31 may have no end; lines follow it.
        const std::string_view end =
            written && !lines[i].End.empty() ? lines[i].End : form.LineEnd();
        if (written && value == back.Value(then)) {
            out += lines[i].Text;
            out += i + 1 < kLinesRead ? end : lines[i].End;
            continue;
        }
        out += back.Form == kNumber ? form.Number(value) : form.Text(value);
        out += end;
    }
    out += BytesAfterLines(*bytes, kLinesRead);
    GiveBack(door, out);
}

}  // namespace kit
