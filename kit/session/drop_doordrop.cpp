// DOORDROP.INI, the named-value drop file that board authors have drafted
// to follow DOOR.SYS and DOOR32.SYS (draft 0.7, experimental: only the
// DOORDROP keyword reads it). Read only: the board takes nothing back from
// it. The draft's key names stand together below, since it may still
// rename them.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/base/cp437.h"
#include "kit/base/text.h"
#include "kit/base/utf8.h"
#include "kit/session/drop_kinds.h"
#include "kit/session/drop_lines.h"
#include "kit/session/drop_named_values.h"
#include "kit/session/open_com_port.h"
#include "kit/session/session_time.h"
#include "kit/session/startup_failure.h"

namespace kit {
namespace {

constexpr std::string_view kFileUtf8 = "FILE_UTF8";
constexpr std::string_view kNode = "SYS_NODE_NUM";
constexpr std::string_view kCommType = "COMM_TYPE";
constexpr std::string_view kCommHandle = "COMM_HANDLE";
constexpr std::string_view kCommCharset = "COMM_CHARSET";
constexpr std::string_view kCommRate = "COMM_RATE";
constexpr std::string_view kUserAlias = "USER_ALIAS";
constexpr std::string_view kUserNumber = "USER_NUMBER";
constexpr std::string_view kTermType = "TERM_TYPE";
constexpr std::string_view kTermMono = "TERM_MONO";
constexpr std::string_view kTermColumns = "TERM_COLS";
constexpr std::string_view kTermRows = "TERM_ROWS";
constexpr std::string_view kTimeLeft = "TIME_LEFT";

// The file's defaults for the terminal.
constexpr int kColumns = 80, kRows = 24;
// A call the board sets no time for: a day.
constexpr float kNoLimitMinutes = 1440;

// How the caller's line reaches the door; the draft's other types (a serial
// handle, FOSSIL, the UART itself) need a DOS machine's port, and a door
// must not fall back to a type it was not given.
struct CommType {
    std::string_view Token;
    LineChoice::Kind Line;
    bool Handle;  // COMM_HANDLE is the caller's socket
    bool Raw;     // the board has taken telnet off it
};
constexpr CommType kCommTypes[] = {
    {"stdio", LineChoice::Kind::Stdio, false, false},
    {"socket", LineChoice::Kind::Socket, true, true},
    {"telnet", LineChoice::Kind::Socket, true, false},
};
constexpr std::string_view kLocalCall = "local";

// The draft's names of the two character sets the door speaks, compared in
// capitals.
constexpr std::string_view kUtf8Names[] = {"UTF-8", "UTF8", "CSUTF8"};
constexpr std::string_view kCp437Names[] = {"CP437", "IBM437", "437", "CSPC8CODEPAGE437"};

template <std::size_t N>
bool Names(const std::string_view (&names)[N], std::string_view value) {
    const std::string upper = UpperCase(value);
    for (std::string_view name : names) {
        if (upper == name) return true;
    }
    return false;
}

// A whole number as the draft writes them (decimal digits, no sign), within
// an int; nothing for anything else.
std::optional<int> WholeNumber(const std::optional<std::string>& value) {
    if (!value || value->empty() || value->size() > 10) return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
    if (error != std::errc() || end != value->data() + value->size() || number < 0 ||
        number > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

// 0 is false, any other number true; no number keeps the default.
bool Flag(const std::optional<std::string>& value, bool otherwise) {
    const std::optional<int> number = WholeNumber(value);
    return number ? *number != 0 : otherwise;
}

// A text value as the door keeps texts, in CP437: from UTF-8 when the file
// says so; a character the code page lacks, and any that is no text (a
// control character, which could steer the caller's terminal), as "?".
std::string TextOf(std::string_view value, bool utf8) {
    std::string text;
    while (!value.empty()) {
        std::optional<std::uint8_t> byte = static_cast<std::uint8_t>(value[0]);
        std::size_t length = 1;
        if (utf8) {
            const Utf8Char c = DecodeUtf8(value);
            byte = c.Status == Utf8Status::Complete ? UnicodeToCp437(c.CodePoint) : std::nullopt;
            if (c.Status == Utf8Status::Complete) length = c.Length;
        }
        const bool shown = byte && *byte != 0xFF && IsTextCharacter(static_cast<char>(*byte));
        text += shown ? static_cast<char>(*byte) : '?';
        value.remove_prefix(length);
    }
    return text;
}

// The line the file names, unless a keyword named one: it wins.
void ChooseLine(Door& door, const NamedValues& file, LineRequest& line) {
    DoorSession& s = door.Session;
    const std::string type = LowerCase(file.Value(kCommType).value_or(""));
    if (line.ByKeyword) return;
    if (type.empty()) DamagedDropFile(door, "gives no " + std::string(kCommType));
    if (type == kLocalCall) {
        s.BaudRate = 1;
        s.ComPort = 0;
        return;
    }
    for (const CommType& comm : kCommTypes) {
        if (type != comm.Token) continue;
        line.Choice.Line = comm.Line;
        line.Choice.Raw = line.Choice.Raw || comm.Raw;
        if (!comm.Handle) return;
        const std::optional<int> handle = WholeNumber(file.Value(kCommHandle));
        if (!handle)
            DamagedDropFile(door, "gives no " + std::string(kCommHandle) + " for its " + type);
        line.Choice.SocketFd = *handle;
        line.Choice.SocketGiven = std::to_string(*handle);
        return;
    }
    StartupFailure(door, {{"Drop file ( " + s.DropFilePath + " ) puts the caller on a " + type +
                               " line, which the door cannot take!",
                           12}});
}

// The character set the line must carry: UTF-8 is what the UTF8 keyword
// asks for; the door speaks no other but CP437.
void ChooseCharset(Door& door, const NamedValues& file, LineRequest& line) {
    const std::optional<std::string> charset = file.Value(kCommCharset);
    if (!charset || Names(kCp437Names, *charset)) return;
    if (Names(kUtf8Names, *charset)) {
        line.Choice.Utf8 = true;
        return;
    }
    StartupFailure(door, {{"Drop file ( " + door.Session.DropFilePath + " ) wants the line in " +
                               TextOf(*charset, false) + ", which the door does not speak!",
                           12}});
}

}  // namespace

void ReadDoorDrop(Door& door, LineRequest& line) {
    DoorSession& s = door.Session;
    CallerInfo& c = s.Caller;
    const NamedValues file(BeginReading(door, DropForm::Text));
    const bool utf8 = Flag(file.Value(kFileUtf8), false);

    ChooseLine(door, file, line);
    ChooseCharset(door, file, line);
    s.NodeNumber = static_cast<float>(WholeNumber(file.Value(kNode)).value_or(0));
    s.UserName = TextOf(file.Value(kUserAlias).value_or(""), utf8);
    c.Alias = s.UserName;
    s.UserRecordNumber = static_cast<float>(WholeNumber(file.Value(kUserNumber)).value_or(0));
    const std::optional<int> seconds = WholeNumber(file.Value(kTimeLeft));
    // Whole minutes: the door never outstays what the board gave.
    s.MinutesAllowed = seconds ? static_cast<float>(*seconds / 60) : kNoLimitMinutes;

    const std::string term = LowerCase(file.Value(kTermType).value_or(""));
    const bool ansi = term == "ansi" || term == "avatar";
    s.GraphicsMode = ansi && !Flag(file.Value(kTermMono), false) ? 1 : 0;
    const WindowSize window{WholeNumber(file.Value(kTermColumns)).value_or(kColumns),
                            WholeNumber(file.Value(kTermRows)).value_or(kRows)};
    door.CallerLine.WindowInDropFile = window;
    c.PageLength = ToInt16(window.Rows);

    s.UserFirstName = FirstWord(s.UserName);

    OpenCallersLine(door, line, WholeNumber(file.Value(kCommRate)).value_or(0));

    StartSessionClock(door);

    EndReading(door);
}

}  // namespace kit
