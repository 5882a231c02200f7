#include "kit/session/busy_file.h"

#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/files.h"

namespace kit {

BusyClaim ClaimBusyFile(Door& door) {
    DoorSession& s = door.Session;
    if (FileExists(s.BusyFilePath) == -1) return BusyClaim::InUse;
    // Made with O_EXCL: of two nodes starting in the same instant only one
    // gets the file, and the other is told the door is in use.
    if (!CreateExclusive(s.BusyFilePath,
                         s.DoorName + " - Now Busy - Gatewright 4.0 - By Quellan\r\n")) {
        return FileExists(s.BusyFilePath) == -1 ? BusyClaim::InUse : BusyClaim::NotMade;
    }
    s.BusyFileMade = 1;
    return BusyClaim::Claimed;
}

void ReleaseBusyFile(Door& door) {
    DoorSession& s = door.Session;
    if (s.BusyFileMade != 1) return;
    RemoveFile(s.BusyFilePath);
    s.BusyFileMade = 0;
}

}  // namespace kit
