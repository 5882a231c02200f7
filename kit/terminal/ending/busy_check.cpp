#include "kit/terminal/ending/busy_check.h"

#include "kit/session/busy_file.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"

namespace kit {

void CheckBusy(Door& door) {
    switch (ClaimBusyFile(door)) {
        case BusyClaim::Claimed:
            return;
        case BusyClaim::InUse:
            DoorPrint(door, "Sorry, but " + door.Session.DoorName + " is in use by the other node.",
                      0, 1, 12);
            break;
        case BusyClaim::NotMade:
            DoorPrint(door, "Could not create the busy file ( " + door.Session.BusyFilePath + " )!",
                      0, 1, 12);
            break;
    }
    CloseDoor(door);
}

}  // namespace kit
