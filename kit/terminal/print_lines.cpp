#include "kit/terminal/print_lines.h"

#include <string>

#include "kit/base/prefixed_lines.h"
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

// Each line, without its CR LF.
template <typename Each>
void ForEachLine(std::string_view lines, Each each) {
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = PastLineEnd(lines, at);
        std::string_view line = lines.substr(at, end - at);
        if (line.ends_with("\r\n")) line.remove_suffix(2);
        each(line);
        at = end;
    }
}

}  // namespace

void DoorPrintLines(Door& door, std::string_view lines, float colour) {
    DoorSession& s = door.Session;
    if (lines.empty()) return;
    if (!PrintAlike(s, lines)) {
        ForEachLine(lines, [&](std::string_view line) { DoorPrint(door, line, 0, 1, colour); });
        return;
    }

    std::string sequence;
    SetColour(door, sequence, colour, s.BackColour);
    CheckTimeBeforeText(door);
    DrawStatusLine(door);

    // The caller gets the colour before every line, as from DoorPrint, and
    // all of it in one text: the line takes a large text whole.
    std::size_t count = 0;
    if (sequence.empty()) {
        count = CountLines(lines);
        SendRemote(door, lines);
    } else {
        char* remote = door.CallerLine.Batch.Room(MostPrefixed(lines.size(), sequence.size()));
        const Prefixed prefixed = PrefixLines(lines, sequence, remote);
        count = prefixed.Lines;
        SendRemote(door, std::string_view(remote, prefixed.Bytes));
    }
    if (colour == kNoColourChange) {
        LocalPrint(door, lines);
    } else {
        LocalPrintLines(door, lines, s.ForeColour, s.BackColour);
    }
    // The page count as each line end leaves it when no prompt comes.
    for (std::size_t line = 0; line < count; ++line) {
        if (s.LinesShown > 23) s.LinesShown = 0;
        s.LinesShown += 1;
    }
}

}  // namespace kit
