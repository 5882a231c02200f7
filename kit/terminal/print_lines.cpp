#include "kit/terminal/print_lines.h"

#include <algorithm>
#include <string>

#include "kit/session/caller_line.h"
#include "kit/session/local_output.h"
#include "kit/session/status_line.h"
#include "kit/terminal/colour.h"
#include "kit/terminal/output.h"
#include "kit/terminal/time_check.h"

namespace kit {
namespace {

// True when every line would go out as the one before it: nothing pending
// for the next print alone, no page prompt, no code in the text and a line
// end after the last line.
bool PrintAlike(const DoorSession& s, std::string_view lines) {
    return s.CentreColumn == 0 && s.BlinkNext != 1 && s.PageMode != 1 && s.PageMode != 2 &&
           s.RemoteOnly == 0 && lines.find('@') == std::string_view::npos &&
           lines.ends_with("\r\n");
}

// Where the line from `at` ends, past its CR LF.
std::size_t PastLineEnd(std::string_view lines, std::size_t at) {
    const std::size_t end = lines.find("\r\n", at);
    return end == std::string_view::npos ? lines.size() : end + 2;
}

// Each line, with its CR LF if it has one.
template <typename Each>
void ForEachLine(std::string_view lines, Each each) {
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = PastLineEnd(lines, at);
        each(lines.substr(at, end - at));
        at = end;
    }
}

}  // namespace

void DoorPrintLines(Door& door, std::string_view lines, float colour) {
    DoorSession& s = door.Session;
    if (lines.empty()) return;
    if (!PrintAlike(s, lines)) {
        ForEachLine(lines, [&](std::string_view line) {
            if (line.ends_with("\r\n")) line.remove_suffix(2);
            DoorPrint(door, line, 0, 1, colour);
        });
        return;
    }

    std::string sequence;
    SetColour(door, sequence, colour, s.BackColour);
    CheckTimeBeforeText(door);
    DrawStatusLine(door);

    // The caller gets the colour before every line, as from DoorPrint, and
    // all of it in one text: the line takes a large text whole.
    int count = 0;
    if (sequence.empty()) {
        ForEachLine(lines, [&](std::string_view) { ++count; });
        SendRemote(door, lines);
    } else {
        std::string& remote = door.CallerLine.Batch;
        remote.clear();
        ForEachLine(lines, [&](std::string_view line) {
            remote.append(sequence).append(line);
            ++count;
        });
        SendRemote(door, remote);
    }
    if (colour == kNoColourChange) {
        LocalPrint(door, lines);
    } else {
        LocalPrintLines(door, lines, s.ForeColour, s.BackColour);
    }
    // The page count as each line end leaves it when no prompt comes.
    for (int line = 0; line < count; ++line) {
        if (s.LinesShown > 23) s.LinesShown = 0;
        s.LinesShown += 1;
    }
}

}  // namespace kit
