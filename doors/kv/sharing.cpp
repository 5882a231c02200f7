#include "doors/kv/sharing.h"

#include <string>

#include "doors/kv/cells.h"
#include "kit/platform/os/regular_file.h"
#include "kit/session/caller_line.h"
#include "kit/session/door_log.h"
#include "kit/session/local_output.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"

namespace kv {

void SharingDenied(kit::Door& door, int& errorCount) {
    // Counted before the comparison: calls 1 to 10 wait and return, the 11th goes on to
    // SendCallerBack. The counter is not reset here.
    if (++errorCount <= kSharingRetries) {
        kit::PauseSeconds(door, 1);
        return;
    }
    SendCallerBack(door);
}

void SendCallerBack(kit::Door& door) {
    kit::DoorSession& s = door.Session;
    PlaceCursor(door, 23, 1);
    kit::DoorPrint(door, "Permission Denied to access KV.DAT, Please inform sysop.", 1, 1, 12);
    kit::DoorPrint(door, "Returning you to " + s.BoardName + "...", 0, 1, 10);
    kit::PauseSeconds(door, 3);
    s.GoodbyeLine1 = ".";
    s.GoodbyeLine2 = ".";
    // This function is declared noreturn, so CloseDoor must not come back.
    kit::CloseDoor(door);
}

namespace {

// On the local screen, and to a caller still on the line: what goes wrong
// with the game's file is the caller's loss too.
void TellBoth(kit::Door& door, const std::string& text) {
    kit::LocalPrint(door, text, 1);
    if (door.Session.BaudRate <= 1 || door.CallerLine.CarrierDropped) return;
    try {
        kit::SendRemote(door, text + "\r\n");
        // The door ends next, without the closing that would wait for it.
        kit::DrainOutput(door, 10);
    } catch (const kit::CarrierLoss&) {
        // Nobody left to tell.
    }
}

}  // namespace

std::string FailureText(std::string_view action, std::string_view path, std::string_view why) {
    return "Error " + std::string(action) + " " + kit::WithReason(path, why);
}

void FileFailure(kit::Door& door, FailureStage stage, std::string_view text) {
    if (stage == FailureStage::StartUp) kit::EndWithMessage(door, text);
    kit::LocalColour(door, 12, 0);
    kit::LocalPrint(door, "", 1);
    if (stage == FailureStage::Game) TellBoth(door, "Sorry, your game could not be recorded!");
    TellBoth(door, std::string(text));
    kit::TellUnseenSysop(door, text);
    kit::LogEvent(door, text);
    kit::TellLogPlace(door);
    door.Ending = kit::CallEnding::Error;
    kit::LogEnd(door);
    throw kit::DoorExit{kit::ExitCodeOf(door.Ending)};
}

}  // namespace kv
