/*
 * Shows the message, repeats it to the operator when the sysop has no terminal, then closes the
 * door.
 */
#include "kit/session/door_failure.h"

#include "kit/session/close_door.h"
#include "kit/terminal/output.h"

namespace kit {

void EndWithMessage(Door& door, std::string_view text) {
    DoorPrint(door, text, 1, 1, 12);
    if (!door.Os.Sysop().HasTerminal()) door.Os.TellOperator(text);
    CloseDoor(door);
}

}  // namespace kit
