#include "kit/terminal/display_file.h"

#include "kit/platform/files.h"
#include "kit/session/session_time.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"
#include "kit/terminal/service.h"

namespace kit {
namespace {

bool IsAbortKey(const std::string& key) { return key == " " || key == "\x0b" || key == "\x18"; }

// Keys that arrive during a display are taken here: an abort key ends it,
// anything else is thrown away.
bool AbortRequested(Door& door) {
    const int waiting = RemoteWaiting(door);
    const std::string local = ReadLocalKey(door);
    if (waiting == 0 && local.empty()) return false;
    const std::string remote = ReadRemoteChar(door);
    return door.Session.NoAbortDisplay == 0 && (IsAbortKey(remote) || IsAbortKey(local));
}

}  // namespace

void DisplayFile(Door& door, std::string& name, float graphicsVariant, float paging, float pauseAtEnd) {
    DoorSession& s = door.Session;
    if (graphicsVariant == 1 && s.GraphicsMode == 1 && FileExists(name + "G.") != 0) name += "G.";

    LineReader file(name);
    if (FileExists(name) != -1 || !file.IsOpen()) {
        DoorPrint(door, s.FileNotFoundText, 1, 1, 12);
    } else {
        door.Screen.ShowCursor();
        int count = 0;
        std::string line;
        while (file.Next(line)) {
            EmitText(door, line);
            s.LinesShown -= 1;
            MorePrompt(door, 1);
            if (AbortRequested(door)) break;

            if (++count == 24) {
                if (paging == 0) {
                    count = 25;
                } else {
                    MorePause(door);
                    count = s.ServiceResult == "N" ? -1 : s.ServiceResult == "C" ? 25 : 0;
                }
            }
            if (count == -1) break;
        }
    }

    if (pauseAtEnd == 1) PressAnyKeyPause(door);
}

}  // namespace kit
