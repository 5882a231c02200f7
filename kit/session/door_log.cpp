/*
 * Keeps the door's log through two fields of Door: LogPath, where empty means no log, and
 * LogMoved, the notice of a move. ChooseLogPlace sets the path and has to run before the first
 * event, since LogEvent drops events while the path is empty. LogEvent changes both fields when an
 * append fails, and TellLogPlace shows the notice. LogEnd sends its closing line through LogEvent
 * too, so it can also move the log.
 */
#include "kit/session/door_log.h"

#include <cstdio>
#include <string>

#include "kit/base/number_text.h"
#include "kit/platform/os/files.h"
#include "kit/platform/os/process.h"
#include "kit/session/local_output.h"

namespace kit {
namespace {

std::string Stamp(Door& door) {
    const CivilTime t = door.Os.Time().Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return text;
}

// Until a drop file names the node, the line says so with a dash.
std::string NodeText(const Door& door) {
    const int node = RoundToInt(door.Session.NodeNumber);
    return node > 0 ? std::to_string(node) : "-";
}

}  // namespace

void ChooseLogPlace(Door& door, const CommandTail& tail, std::string_view dataDir) {
    if (const std::optional<std::string> named = tail.ValueAsTyped("LOG=")) {
        door.LogPath = named->empty() ? std::string() : ResolvePath(*named);
        return;
    }
    if (door.About.Program.empty()) {
        door.LogPath.clear();
        return;
    }
    const std::string name = door.About.Program + ".log";
    door.LogPath = dataDir.empty() ? name : ResolvePath(std::string(dataDir) + "/" + name);
}

void LogEvent(Door& door, std::string_view event) {
    if (door.LogPath.empty()) return;
    const std::string head =
        Stamp(door) + " node " + NodeText(door) + " pid " + std::to_string(ProcessId()) + " ";
    const std::string line = head + std::string(event) + "\n";
    // The sysop reads the log; the call goes on whether it could be written.
    const Written written = AppendWhole(door.LogPath, line, Links::Refuse);
    const std::string fallback = JoinPath("", door.About.Program + ".log");
    // A filled LogMoved means the one move is spent: a later failure loses that event but keeps
    // LogPath, so the next event tries again.
    if (written || !door.LogMoved.empty() || door.About.Program.empty() ||
        ResolvePath(fallback) == ResolvePath(door.LogPath)) {
        return;
    }
    const std::string why = WithReason(door.LogPath, written.Why);
    // The event that failed follows the notice in the same append, under the same stamp, so it is
    // not lost.
    const Written moved =
        AppendWhole(fallback, head + "log moved here: " + why + "\n" + line, Links::Refuse);
    if (moved) {
        door.LogPath = ResolvePath(fallback);
        door.LogMoved = "Door log: " + fallback + " (" + why + ")";
    } else {
        door.LogPath.clear();
        door.LogMoved = "Door log: none (" + why + "; " + WithReason(fallback, moved.Why) + ")";
    }
}

void TellLogPlace(Door& door) {
    if (door.LogMoved.empty()) return;
    LocalPrint(door, door.LogMoved, 1);
    TellUnseenSysop(door, door.LogMoved);
}

void LogEnd(Door& door) {
    std::string event = "end " + std::string(CallEndingText(door.Ending));
    // A start of 0 means the clock never started, so no minutes are given. Part minutes are
    // dropped: 119999 ms gives "1 minute".
    if (door.SessionClockStartMs != 0) {
        const std::int64_t used = (door.Os.Time().NowMs() - door.SessionClockStartMs) / 60000;
        event += ", " + std::to_string(used) + (used == 1 ? " minute" : " minutes") + " used";
    }
    LogEvent(door, event);
}

}  // namespace kit
