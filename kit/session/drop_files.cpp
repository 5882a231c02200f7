#include "kit/session/drop_files.h"

#include <string>

#include "kit/base/text.h"
#include "kit/platform/files.h"
#include "kit/session/drop_kinds.h"
#include "kit/session/local_logon.h"
#include "kit/session/local_output.h"
#include "kit/session/session_time.h"
#include "kit/terminal/remote.h"

namespace kit {
namespace {

struct DropKind {
    std::string_view Name;
    void (*Read)(Door&);
    void (*WriteBack)(Door&);  // nothing for kinds the board takes nothing back from
};

constexpr DropKind kKinds[] = {
    {"LOCAL", LocalLogon, nullptr},
    {"PCB14", ReadPcboard14, WritePcboard14},
    {"PCB121", ReadPcboard12, WritePcboard12},
    {"PCB122", ReadPcboard12, WritePcboard12},
    {"DOORSYS", ReadDoorSys, WriteDoorSys},
    {"WILDCAT", ReadCallInfo, WriteCallInfo},
    {"RBBS", ReadDorInfo, WriteDorInfo},
    {"DOOR32", ReadDoor32, nullptr},
};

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
    if (tellCaller && door.Session.BaudRate > 1 && !door.CarrierDropped)
        SendRemote(door, text + "\r\n");
    if (!door.Os.Sysop().HasTerminal()) door.Os.TellOperator(text);
}

}  // namespace

void ReadDropFile(Door& door) {
    const DropKind* kind = KindOf(door);
    if (kind == nullptr) {
        StartupFailure(door,
                       {{"Unknown drop file kind ( " + door.Session.DropFileKind + " )!", 12}});
    }
    kind->Read(door);
    // A call needs a caller and some time: a file that gives neither has
    // been cut short or spoilt, and the board had better hear of it than
    // the caller be told the time is up.
    const DoorSession& s = door.Session;
    if (kind->Name != "LOCAL" && (TrimText(s.UserName).empty() || s.MinutesAllowed <= 0)) {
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
