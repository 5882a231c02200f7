/*
 * Gathers what the program needs for one call into a LoomSetup. The configuration lines are read
 * in sequence and the file closed before the caller is settled, from a caller information file or
 * from the session. Only then is the busy file's path set and checked, and the data paths are
 * built last from the same directory.
 */
#include "doors/yl/loom_setup.h"

#include <optional>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/platform/os/files.h"
#include "kit/session/open_door.h"
#include "kit/terminal/ending/busy_check.h"
#include "kit/terminal/ending/close_door.h"

namespace yl {
namespace {

constexpr std::size_t kCallerLines = 4;

// The number goes only into the message: what is read is the line that comes next, so the calls
// must follow the file's order. The dereference at the end relies on EndWithMessage not returning.
std::string NeedConfigLine(kit::Door& door, kit::ConfigFile& config, int number) {
    std::optional<std::string> line = kit::ReadConfigLine(config);
    if (!line) {
        kit::EndWithMessage(door, "Configuration file ( " + config.Path + " ) has no line " +
                                      std::to_string(number) + "!");
    }
    return *line;
}

// The caller from the caller information file: the name on line 2, the
// level on line 4.
void ReadCallerFile(kit::Door& door, const std::string& path, LoomSetup& loom) {
    const std::optional<std::string> text = kit::ReadWholeFile(path);
    if (!text)
        kit::EndWithMessage(door, "Caller information file ( " + path + " ) could not be read!");
    std::vector<std::string> lines = kit::SplitLines(*text);
    // The level is at index 3, so a shorter file has to be turned away before the lines are
    // indexed.
    if (lines.size() < kCallerLines) {
        kit::EndWithMessage(door, "Caller information file ( " + path + " ) needs four lines!");
    }
    loom.CallerName = lines[1];
    loom.CallerLevel = LevelValue(lines[3]);
}

}  // namespace

float LevelValue(const std::string& text) {
    // "&H" and "&O" mean nothing in a level: it is written in decimal.
    if (kit::TrimLeft(text).starts_with('&')) return 0;
    return static_cast<float>(kit::NumericValue(text));
}

LoomSetup StartYarnloom(kit::Door& door, std::string_view commandTail) {
    kit::DoorSession& s = door.Session;
    kit::ConfigFile config = kit::OpenDoor(door, commandTail);
    s.DoorName = kTitle;
    s.DoorVersion = kVersion;

    const std::string dataDir = NeedConfigLine(door, config, 5);
    const std::string callerPath = NeedConfigLine(door, config, 6);
    const std::string sysopLevel = NeedConfigLine(door, config, 7);
    kit::CloseConfig(config);

    LoomSetup loom;
    // A line of blanks alone counts as empty too. The trimmed text serves only this test; the path
    // is passed on as it was read.
    if (kit::TrimText(callerPath).empty()) {
        // No file of its own: the caller is the one the drop file named.
        loom.CallerName = s.UserName;
        loom.CallerLevel = static_cast<float>(s.Caller.SecurityLevel);
    } else {
        ReadCallerFile(door, callerPath, loom);
    }
    loom.SysopLevel = LevelValue(sysopLevel);

    // CheckBusy is given nothing but the door, so the path must be in the session before the call.
    s.BusyFilePath = kit::JoinPath(dataDir, "ylbusy.net");
    kit::CheckBusy(door);

    loom.StoryPath = kit::JoinPath(dataDir, "yarns.txt");
    loom.LogPath = kit::JoinPath(dataDir, "yarns.log");
    loom.Banner = std::string(kTitle) + " " + kVersion;
    return loom;
}

}  // namespace yl
