#include "kit/terminal/ending/close_door.h"

#include "kit/base/text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/session/busy_file.h"
#include "kit/session/caller_line.h"
#include "kit/session/door_log.h"
#include "kit/session/drop_files.h"
#include "kit/session/local_output.h"
#include "kit/terminal/output.h"

namespace kit {
namespace {

void SignOff(Door& door) {
    DoorSession& s = door.Session;
    if (TrimRight(s.GoodbyeLine1).empty()) {
        // Nobody waits on a dropped line, and the board kills a door a few
        // seconds after hanging up: a dropped call is signed off at once.
        const bool dropped = door.CallerLine.CarrierDropped;
        DoorPrint(door, "Closing Door ", 0, 0, 10);
        for (int i = 0; i < 3; ++i) {
            if (!dropped) PauseSeconds(door, 1);
            DoorPrint(door, ". ", 0, 0, 13);
        }
        DoorPrint(door, "@X0CClick!", 0, 1, 12);
        DoorPrint(door, "@X0EReturning you to @BOARDNAME@ @X0D. . . @X0FPlease wait @X0D. . .", 0,
                  1, 14);
        return;
    }
    if (s.GoodbyeColour1 == 0 || s.GoodbyeColour1 > 15) s.GoodbyeColour1 = 10;
    if (s.GoodbyeColour2 == 0 || s.GoodbyeColour2 > 15) s.GoodbyeColour2 = 13;
    DoorPrint(door, s.GoodbyeLine1, 0, 1, s.GoodbyeColour1);
    DoorPrint(door, s.GoodbyeLine2, 0, 1, s.GoodbyeColour2);
}

}  // namespace

void CloseDoor(Door& door) {
    DoorSession& s = door.Session;

    ReleaseBusyFile(door);

    // A caller who hangs up during the goodbye is signed off on the local
    // screen alone; the closing goes on without them.
    if (s.GoodbyeColour1 != -1) {
        try {
            SignOff(door);
        } catch (const CarrierLoss&) {
            SignOff(door);
        }
    }

    try {
        WriteDropFileBack(door);
    } catch (const CarrierLoss&) {
        // Told that the file could not be given back, the caller had gone.
    }

    if (s.NetworkMode == 1) DosSetRetries(3, 1);

    // The goodbye reaches the caller before the port is let go.
    DrainOutput(door, 10);
    if (s.BaudRate != 1 && s.ComPortName != "COM0:") {
        door.Com.ComCtsFlow(PortNumber(door), false);
        door.Com.ComClose(PortNumber(door));
    }
    LogEnd(door);
    throw DoorExit{ExitCodeOf(door.Ending)};
}

void EndWithMessage(Door& door, std::string_view text) {
    door.Ending = CallEnding::Refused;
    LogEvent(door, "start-up failure: " + std::string(text));
    DoorPrint(door, text, 1, 1, 12);
    TellUnseenSysop(door, text);
    TellLogPlace(door);
    CloseDoor(door);
}

}  // namespace kit
