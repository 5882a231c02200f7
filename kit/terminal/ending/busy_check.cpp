/*
 * Tries to claim the busy file and returns only when that succeeds; otherwise the reason is
 * logged, shown and the session ended.
 */
#include "kit/terminal/ending/busy_check.h"

#include <string>

#include "kit/platform/os/regular_file.h"
#include "kit/session/busy_file.h"
#include "kit/session/door_log.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"

namespace kit {

void CheckBusy(Door& door) {
    std::string text;
    switch (ClaimBusyFile(door)) {
        case BusyClaim::Claimed:
            return;
        case BusyClaim::InUse:
            text = "Sorry, but " + door.Session.DoorName + " is in use by the other node.";
            break;
        case BusyClaim::NotMade:
            text = "Could not create the busy file ( " + door.Session.BusyFilePath + " )" +
                   ReasonAfterName(door.BusyHold.Why()) + "!";
            break;
    }
    // Must be set before CloseDoor, which turns Ending into the exit code it throws.
    door.Ending = CallEnding::Refused;
    // Logged before printing, as a lost carrier can throw out of DoorPrint.
    LogEvent(door, "start-up failure: " + text);
    DoorPrint(door, text, 0, 1, 12);
    TellLogPlace(door);
    CloseDoor(door);
}

}  // namespace kit
