#include "kit/session/startup_failure.h"

#include <string>

#include "kit/platform/os/files.h"

namespace kit {

void StartupFailure(Door&, std::initializer_list<FailureLine> lines) {
    throw StartupRefusal{lines};
}

void MissingDropFile(Door& door) {
    const std::string text = "Could not find ( " + door.Session.DropFilePath + " )!";
    StartupFailure(door, {{text, 12}});
}

void UnreadableDropFile(Door& door, std::string_view what) {
    const std::string& path = door.Session.DropFilePath;
    // A file that is there but cannot be read is the sysop's to mend (its
    // owner or mode): the system's reason says which.
    const std::string why = WhyUnreadable(path);
    if (why.empty()) DamagedDropFile(door, what);
    StartupFailure(door, {{"Could not read ( " + path + " ): " + why, 12}});
}

void DamagedDropFile(Door& door, std::string_view what) {
    const std::string text =
        "Drop file ( " + door.Session.DropFilePath + " ) " + std::string(what) + "!";
    StartupFailure(door, {{text, 12}});
}

}  // namespace kit
