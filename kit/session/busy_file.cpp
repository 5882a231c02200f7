#include "kit/drivers/dos_helpers.h"
#include "kit/session/busy_file.h"

#include "kit/platform/os/files.h"
#include "kit/session/close_door.h"
#include "kit/session/session_time.h"
#include "kit/terminal/output.h"

namespace kit {
namespace {

[[noreturn]] void InUse(Door& door) {
    DoorPrint(door, "Sorry, but " + door.Session.DoorName + " is in use by the other node.", 0, 1,
              12);
    CloseDoor(door);
}

}  // namespace

void CheckBusy(Door& door) {
    DoorSession& s = door.Session;
    if (FileExists(s.BusyFilePath) == -1) InUse(door);
    // Made with O_EXCL: of two nodes starting in the same instant only one
    // gets the file, and the other is told the door is in use.
    if (!CreateExclusive(s.BusyFilePath,
                         s.DoorName + " - Now Busy - Gatewright 4.0 - By Quellan\r\n")) {
        if (FileExists(s.BusyFilePath) == -1) InUse(door);
        DoorPrint(door, "Could not create the busy file ( " + s.BusyFilePath + " )!", 0, 1, 12);
        CloseDoor(door);
    }
    s.BusyFileMade = 1;
}

}  // namespace kit
