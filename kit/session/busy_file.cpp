#include "kit/session/busy_file.h"

namespace kit {

BusyClaim ClaimBusyFile(Door& door) {
    DoorSession& s = door.Session;
    // Held by a lock on the file itself: another node's file keeps this one
    // out only while that node runs, and of two nodes starting in the same
    // instant only one gets it.
    switch (door.BusyHold.Take(s.BusyFilePath,
                               s.DoorName + " - Now Busy - Gatewright 4.0 - By Quellan\r\n")) {
        case HeldFile::Claim::Held:
            s.BusyFileMade = 1;
            return BusyClaim::Claimed;
        case HeldFile::Claim::HeldElsewhere:
            return BusyClaim::InUse;
        case HeldFile::Claim::Failed:
            break;
    }
    return BusyClaim::NotMade;
}

void ReleaseBusyFile(Door& door) {
    DoorSession& s = door.Session;
    if (s.BusyFileMade != 1) return;
    door.BusyHold.Give();
    s.BusyFileMade = 0;
}

}  // namespace kit
