#include "kit/terminal/display_file.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/files.h"
#include "kit/session/caller_line.h"
#include "kit/session/door_log.h"
#include "kit/session/session_time.h"
#include "kit/terminal/batch_allowance.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"
#include "kit/terminal/service.h"

namespace kit {
namespace {

constexpr int kPageLines = 24;

bool IsAbortKey(const std::string& key) {
    return key == " " || key == "\x0b" || key == "\x18";
}

// Keys that arrive during a display are taken here, one for each line
// shown: an abort key ends it, anything else is thrown away. `local` is
// the sysop's first key when it was taken before the lines were shown.
bool AbortRequested(Door& door, int lines, std::string local) {
    bool abort = false;
    for (int line = 0; line < lines; ++line) {
        const int waiting = RemoteWaiting(door);
        if (line > 0 || local.empty()) local = ReadLocalKey(door);
        if (waiting == 0 && local.empty()) break;
        const std::string remote = ReadRemoteChar(door);
        abort = abort ||
                (door.Session.NoAbortDisplay == 0 && (IsAbortKey(remote) || IsAbortKey(local)));
        local.clear();
    }
    return abort;
}

// The pauses go through the service command, as every pause of the kit does.
void Pause(Door& door, const char* command) {
    door.Session.ServiceCommand = command;
    DoorService(door);
}

// One line and its line end, on both sides; the end leaves the kit's page
// count alone.
void ShowLine(Door& door, const std::string& line) {
    EmitText(door, line);
    door.Session.LinesShown -= 1;
    MorePrompt(door, 1);
}

// Lines shown together go out as one text: the status line, the carrier and
// the keys are looked at once for them all, and the caller gets them in
// large writes. A line with a code is read alone, as its code may reach
// into the next; so is a line the kit's own page check would stop at
// (ShowLine leaves one line fewer counted while it checks).
bool Batchable(const Door& door, std::string_view line) {
    return door.Session.LinesShown - 1 <= 23 && line.find('@') == std::string::npos;
}

// Shows the file's lines until it ends, an abort key comes, or the caller
// answers "N" at a page pause. The count is of file lines, not screen rows.
// False when the file cannot be read at all.
bool ShowLines(Door& door, const std::string& name, float paging) {
    DoorSession& s = door.Session;
    LineReader file(name);
    if (!file.IsOpen()) {
        LogEvent(door, "Could not show " + WithReason(name, file.Why()));
        return false;
    }
    door.Screen.ShowCursor();
    int count = 0;
    bool stop = false;
    std::string line, batch;
    std::string_view next;
    BatchAllowance allowance;
    batch.reserve(BatchAllowance::kLargest);
    while (!stop && file.Peek(next)) {
        int lines = 1;
        // A key that is already waiting stops the display after one line.
        std::string local = ReadLocalKey(door);
        if (!Batchable(door, next) || !local.empty() || RemoteWaiting(door) > 0) {
            file.Next(line);
            ShowLine(door, line);
        } else {
            const std::size_t most = allowance.Most(door);
            // A page pause ends the batch.
            const int toPause = count < kPageLines ? kPageLines - count : INT_MAX;
            batch.clear();
            lines = file.AppendLines(batch, most, toPause, '@');
            EmitText(door, batch);
            allowance.Shown(door, most);
        }
        stop = AbortRequested(door, lines, std::move(local));

        count += lines;
        if (count == kPageLines) {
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
    DisplayFileShown(door, name, graphicsVariant, paging, pauseAtEnd);
}

bool DisplayFileShown(Door& door, std::string& name, float graphicsVariant, float paging,
                      float pauseAtEnd) {
    DoorSession& s = door.Session;
    if (graphicsVariant == 1 && s.GraphicsMode == 1 && FileExists(name + "G.") != 0) name += "G.";

    const bool shown = FileExists(name) == -1 && ShowLines(door, name, paging);
    if (!shown) DoorPrint(door, s.FileNotFoundText, 1, 1, 12);

    if (pauseAtEnd == 1) Pause(door, "PRES");
    return shown;
}

}  // namespace kit
