#include "kit/terminal/display_file.h"

#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/files.h"
#include "kit/session/session_time.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"
#include "kit/terminal/service.h"

namespace kit {
namespace {

constexpr int kPageLines = 24;

bool IsAbortKey(const std::string& key) {
    return key == " " || key == "\x0b" || key == "\x18";
}

// Keys that arrive during a display are taken here: an abort key ends it,
// anything else is thrown away.
bool AbortRequested(Door& door) {
    const int waiting = RemoteWaiting(door);
    const std::string local = ReadLocalKey(door);
    if (waiting == 0 && local.empty()) return false;
    const std::string remote = ReadRemoteChar(door);
    return door.Session.NoAbortDisplay == 0 && (IsAbortKey(remote) || IsAbortKey(local));
}

// The pauses go through the service command, as every pause of the kit does.
void Pause(Door& door, const char* command) {
    door.Session.ServiceCommand = command;
    DoorService(door);
}

// Shows the file's lines until it ends, an abort key comes, or the caller
// answers "N" at a page pause. The count is of file lines, not screen rows.
// False when the file cannot be read at all.
bool ShowFile(Door& door, const std::string& name, float paging) {
    DoorSession& s = door.Session;
    LineReader file(name);
    if (!file.IsOpen()) return false;
    door.Screen.ShowCursor();
    int count = 0;
    bool stop = false;
    std::string line;
    while (!stop && file.Next(line)) {
        EmitText(door, line);
        // One line end on both sides that leaves the kit's page count alone.
        s.LinesShown -= 1;
        MorePrompt(door, 1);
        stop = AbortRequested(door);

        if (++count == kPageLines) {
            if (paging == 0) {
                count = kPageLines + 1;
            } else {
                Pause(door, "MORE");
                count = s.ServiceResult == "N" ? -1 : s.ServiceResult == "C" ? kPageLines + 1 : 0;
            }
        }
        if (count == -1) stop = true;
    }
    return true;
}

}  // namespace

void DisplayFile(Door& door, std::string& name, float graphicsVariant, float paging,
                 float pauseAtEnd) {
    DoorSession& s = door.Session;
    if (graphicsVariant == 1 && s.GraphicsMode == 1 && FileExists(name + "G.") != 0) name += "G.";

    if (FileExists(name) != -1 || !ShowFile(door, name, paging)) {
        DoorPrint(door, s.FileNotFoundText, 1, 1, 12);
    }

    if (pauseAtEnd == 1) Pause(door, "PRES");
}

}  // namespace kit
