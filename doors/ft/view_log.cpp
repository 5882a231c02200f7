/*
 * Shows the door's log to the sysop and then offers to delete it. A missing log ends in a message
 * and a pause, before anything is displayed or asked.
 */
#include "doors/ft/view_log.h"

#include "doors/ft/ask.h"
#include "doors/ft/deliver.h"
#include "kit/base/text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/files.h"
#include "kit/session/session_time.h"
#include "kit/terminal/display_file.h"
#include "kit/terminal/output.h"

namespace ft {

void ViewLog(kit::Door& door, const FtState& state) {
    std::string log = DataFile(state, kLogName);
    // FileExists reports a file that is there as -1, so every other value means the log is
    // missing.
    if (kit::FileExists(log) != -1) {
        kit::DoorPrint(door, "Log File Not Found!", 0, 1, 4);
        PressAnyKey(door);
        return;
    }
    door.Session.NoAbortDisplay = -1;
    kit::DisplayFile(door, log, 0, 0, 0);
    door.Session.NoAbortDisplay = 0;
    const std::string answer =
        kit::TrimText(AskKey(door, state, "YyNn", "Delete Log? ", " (Enter=no) ", 2, 14));
    // Enter, N and n all keep the log; deleting takes an explicit Y.
    if (answer == "Y" || answer == "y") kit::RemoveFile(log);
}

}  // namespace ft
