/*
 * Settles where the log goes, then builds and appends its lines. An empty LogPath switches logging
 * off, and LogEvent tests for it, so callers needn't. LogEnd writes through LogEvent and reads
 * door.Ending, which must therefore be set before it runs.
 */
#include "kit/session/door_log.h"

#include <cstdio>
#include <string>

#include "kit/base/number_text.h"
#include "kit/platform/os/files.h"
#include "kit/platform/os/process.h"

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
    // LOG= is looked at first, so it works even for a door without a program name.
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
    std::string line = Stamp(door) + " node " + NodeText(door) + " pid " +
                       std::to_string(ProcessId()) + " " + std::string(event) + "\n";
    // The sysop reads the log; the call goes on whether it could be written.
    AppendWhole(door.LogPath, line);
}

void LogEnd(Door& door) {
    std::string event = "end " + std::string(CallEndingText(door.Ending));
    // A start of 0 means the session clock never ran, and the subtraction would give a meaningless
    // span.
    if (door.SessionClockStartMs != 0) {
        // Whole minutes, cut off and not rounded: 119999 ms is logged as "1 minute".
        const std::int64_t used = (door.Os.Time().NowMs() - door.SessionClockStartMs) / 60000;
        event += ", " + std::to_string(used) + (used == 1 ? " minute" : " minutes") + " used";
    }
    LogEvent(door, event);
}

}  // namespace kit
