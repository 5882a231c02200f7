/*
 * Handles the ways in which using kv.dat can fail. SharingDenied either returns after a pause, so
 * that its caller can try again, or hands over to SendCallerBack; FileFailure reports and logs the
 * reason, then leaves by throwing DoorExit.
 */
#include "doors/kv/sharing.h"

#include <cstring>
#include <string>

#include "doors/kv/cells.h"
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

void FileFailure(kit::Door& door, std::string_view path, std::string_view action, int error) {
    // An error of 0 means the system gave no reason, so the text speaks of an incomplete transfer.
    const std::string reason = error != 0 ? std::strerror(error) : "incomplete transfer";
    const std::string text =
        "Error " + std::string(action) + " " + std::string(path) + ": " + reason;
    kit::LocalColour(door, 12, 0);
    kit::LocalPrint(door, "", 1);
    kit::LocalPrint(door, text, 1);
    kit::TellUnseenSysop(door, text);
    kit::LogEvent(door, text);
    // Set before the throw, as the exit code is taken from it.
    door.Ending = kit::CallEnding::Error;
    kit::LogEnd(door);
    throw kit::DoorExit{kit::ExitCodeOf(door.Ending)};
}

}  // namespace kv
