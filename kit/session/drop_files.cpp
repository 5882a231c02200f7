#include "kit/session/drop_files.h"

#include <optional>
#include <string>

#include "kit/base/text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/board_file.h"
#include "kit/session/caller_line.h"
#include "kit/session/door_log.h"
#include "kit/session/drop_kinds.h"
#include "kit/session/drop_lines.h"
#include "kit/session/local_logon.h"
#include "kit/session/local_output.h"
#include "kit/session/session_time.h"
#include "kit/session/startup_failure.h"

namespace kit {
namespace {

struct DropKind {
    std::string_view Name;
    // The file as the sysop knows it, for the messages.
    std::string_view Title;
    void (*Read)(Door&, LineRequest&);
    void (*WriteBack)(Door&);  // nothing for kinds the board takes nothing back from
    DropForm Form;
    // The line of a text file that gives the caller's time; 0 for a file
    // whose reader gives one whatever it holds.
    std::size_t TimeLine;
};

// The local log-on opens no line.
void LogOnLocally(Door& door, LineRequest&) {
    LocalLogon(door);
}

constexpr DropKind kKinds[] = {
    {"LOCAL", "", LogOnLocally, nullptr, DropForm::Text, 0},
    {"PCB14", "PCBOARD.SYS", ReadPcboard14, WritePcboard14, DropForm::Record, 0},
    {"PCB121", "PCBOARD.SYS", ReadPcboard12, WritePcboard12, DropForm::Record, 0},
    {"PCB122", "PCBOARD.SYS", ReadPcboard12, WritePcboard12, DropForm::Record, 0},
    {"DOORSYS", "DOOR.SYS", ReadDoorSys, WriteDoorSys, DropForm::Text, 19},
    {"WILDCAT", "CALLINFO.BBS", ReadCallInfo, WriteCallInfo, DropForm::Text, 5},
    {"RBBS", "DORINFO", ReadDorInfo, WriteDorInfo, DropForm::Text, 12},
    {"DOOR32", "DOOR32.SYS", ReadDoor32, nullptr, DropForm::Text, 9},
    {"DOORDROP", "DOORDROP.INI", ReadDoorDrop, nullptr, DropForm::Text, 0},
};

// A board that gives a caller no minutes means it (the time is up); a text
// file cut short before its time, or with nothing there, was spoilt. A
// record reads its missing bytes as zero, so it always gives a time, and a
// file of named values has a default for a value it lacks.
bool GivesTime(const DropKind& kind, const std::string& path) {
    if (kind.Form == DropForm::Record || kind.TimeLine == 0) return true;
    std::string why;
    const std::optional<std::string> bytes = ReadBoardFile(path, why);
    return bytes && !TrimText(DropLines(*bytes).Whole(kind.TimeLine)).empty();
}

// Lines of text: a line end, and no byte that only binary fields hold.
bool HoldsLinesOfText(std::string_view bytes) {
    if (bytes.find('\n') == std::string_view::npos) return false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\r' && c != '\n' && c != '\t' && c != '\x1a') return false;
    }
    return true;
}

// Why the bytes cannot be a file of the kind, or nothing when they can: a
// text file never holds a NUL, a record is never lines of text.
std::optional<std::string> NotOfKind(const DropKind& kind, std::string_view bytes) {
    const std::string title(kind.Title);
    if (kind.Form == DropForm::Text && bytes.find('\0') != std::string_view::npos)
        return "is binary, not a " + title;
    if (kind.Form == DropForm::Record && HoldsLinesOfText(bytes)) return "is text, not a " + title;
    return std::nullopt;
}

const DropKind* KindOf(const Door& door) {
    for (const DropKind& kind : kKinds) {
        if (kind.Name == door.Session.DropFileKind) return &kind;
    }
    return nullptr;
}

// Said on the local screen and to the operator of a door without a console
// of its own, since the board will not find the time used and the toggles
// changed. A drop file that could not be written (a full disk) is the
// caller's loss too, and a caller still on the line is told. `because`
// follows the file's name: ", it is a FIFO, not a regular file" or ": No
// space left on device".
void ReportNoGiveBack(Door& door, bool tellCaller, std::string_view because = {}) {
    const std::string text =
        "Could not write back ( " + door.Session.DropFilePath + " )" + std::string(because) + "!";
    LocalColour(door, 12, 0);
    LocalPrint(door, text, 1);
    if (tellCaller && door.Session.BaudRate > 1 && !door.CallerLine.CarrierDropped)
        SendRemote(door, text + "\r\n");
    TellUnseenSysop(door, text);
    LogEvent(door, "write-back failure: " + text);
}

}  // namespace

void ReadDropFile(Door& door, LineRequest& line) {
    const DropKind* kind = KindOf(door);
    if (kind == nullptr) {
        StartupFailure(door,
                       {{"Unknown drop file kind ( " + door.Session.DropFileKind + " )!", 12}});
    }
    kind->Read(door, line);
    // A call needs a caller and a time: a file that gives neither has been
    // cut short or spoilt, and the board had better hear of it than the
    // caller be told the time is up.
    const DoorSession& s = door.Session;
    if (kind->Name != "LOCAL" && (TrimText(s.UserName).empty() ||
                                  (s.MinutesAllowed <= 0 && !GivesTime(*kind, s.DropFilePath)))) {
        DamagedDropFile(door, "gives no caller or no time");
    }
}

void WriteDropFileBack(Door& door) {
    const DropKind* kind = KindOf(door);
    if (kind != nullptr && kind->WriteBack != nullptr) kind->WriteBack(door);
}

std::string BeginReading(Door& door, DropForm form) {
    DoorSession& s = door.Session;
    s.DataBits = 8;
    s.SysopName = s.SysopFirstName + " " + s.SysopLastName;
    std::string why;
    const auto bytes = ReadBoardFile(s.DropFilePath, why);
    // Looked for only when it could not be read: a file there is read at
    // once, with no look first.
    if (!bytes && (why == kNotThere || FileExists(s.DropFilePath) != -1)) MissingDropFile(door);
    if (!bytes && why == kNotReadable) UnreadableDropFile(door, why);
    if (!bytes) DamagedDropFile(door, why);
    if (form == DropForm::Text && bytes->empty()) DamagedDropFile(door, "is empty");
    if (const DropKind* kind = KindOf(door)) {
        if (const auto wrong = NotOfKind(*kind, *bytes)) DamagedDropFile(door, *wrong);
    }
    return *bytes;
}

void EndReading(Door& door) {
    door.Session.RemoteOnly = 0;
    door.Session.ForeColour = 7;
}

std::optional<std::string> ReadBack(Door& door) {
    std::string why;
    auto bytes = ReadBoardFile(door.Session.DropFilePath, why);
    if (!bytes) {
        // A file that has gone needs no reason.
        ReportNoGiveBack(door, false, why == kNotThere ? "" : ", it " + why);
        return std::nullopt;
    }
    // Another program may have put a file of another kind there: a record
    // is never written over lines of text, nor lines over a record.
    if (const DropKind* kind = KindOf(door)) {
        if (const auto wrong = NotOfKind(*kind, *bytes)) {
            ReportNoGiveBack(door, false, ", it " + *wrong);
            return std::nullopt;
        }
    }
    return bytes;
}

void GiveBack(Door& door, std::string_view bytes) {
    const Written written = GiveBackBoardFile(door.Session.DropFilePath, bytes);
    if (!written) ReportNoGiveBack(door, true, ReasonAfterName(written.Why));
}

}  // namespace kit
