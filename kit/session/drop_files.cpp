#include "kit/session/drop_files.h"

#include <optional>
#include <string>

#include "kit/base/text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/files.h"
#include "kit/session/caller_line.h"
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
    void (*Read)(Door&, LineRequest&);
    void (*WriteBack)(Door&);  // nothing for kinds the board takes nothing back from
    // Where the file gives the caller's time: a text file's line, or the
    // bytes a record must reach.
    DropForm Form;
    std::size_t TimeLine;
    std::size_t TimeEnd;
};

// The local log-on opens no line.
void LogOnLocally(Door& door, LineRequest&) {
    LocalLogon(door);
}

constexpr DropKind kKinds[] = {
    {"LOCAL", LogOnLocally, nullptr, DropForm::Text, 0, 0},
    {"PCB14", ReadPcboard14, WritePcboard14, DropForm::Record, 0, 111},
    {"PCB121", ReadPcboard12, WritePcboard12, DropForm::Record, 0, 80},
    {"PCB122", ReadPcboard12, WritePcboard12, DropForm::Record, 0, 80},
    {"DOORSYS", ReadDoorSys, WriteDoorSys, DropForm::Text, 19, 0},
    {"WILDCAT", ReadCallInfo, WriteCallInfo, DropForm::Text, 5, 0},
    {"RBBS", ReadDorInfo, WriteDorInfo, DropForm::Text, 12, 0},
    {"DOOR32", ReadDoor32, nullptr, DropForm::Text, 9, 0},
};

// A board that gives a caller no minutes means it (the time is up); a file
// cut short before its time, or with nothing there, was spoilt.
bool GivesTime(const DropKind& kind, const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return false;
    if (kind.Form == DropForm::Record) return bytes->size() >= kind.TimeEnd;
    return !TrimText(DropLines(*bytes).Whole(kind.TimeLine)).empty();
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
// caller's loss too, and a caller still on the line is told.
void ReportNoGiveBack(Door& door, bool tellCaller) {
    const std::string text = "Could not write back ( " + door.Session.DropFilePath + " )!";
    LocalColour(door, 12, 0);
    LocalPrint(door, text, 1);
    if (tellCaller && door.Session.BaudRate > 1 && !door.CallerLine.CarrierDropped)
        SendRemote(door, text + "\r\n");
    TellUnseenSysop(door, text);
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
    if (FileExists(s.DropFilePath) != -1) MissingDropFile(door);
    auto bytes = ReadWholeFile(s.DropFilePath);
    if (!bytes) MissingDropFile(door);
    if (bytes->empty()) DamagedDropFile(door, "is empty");
    if (form == DropForm::Text && bytes->find('\0') != std::string::npos) {
        DamagedDropFile(door, "is not a text file");
    }
    return *bytes;
}

void EndReading(Door& door) {
    door.Session.RemoteOnly = 0;
    door.Session.ForeColour = 7;
}

std::optional<std::string> ReadBack(Door& door) {
    auto bytes = ReadWholeFile(door.Session.DropFilePath);
    if (!bytes) ReportNoGiveBack(door, false);
    return bytes;
}

void GiveBack(Door& door, std::string_view bytes) {
    if (!ReplaceWhole(door.Session.DropFilePath, bytes)) ReportNoGiveBack(door, true);
}

}  // namespace kit
