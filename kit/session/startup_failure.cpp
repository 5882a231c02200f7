#include "kit/session/startup_failure.h"

#include <string>

namespace kit {

void StartupFailure(Door&, std::initializer_list<FailureLine> lines) {
    throw StartupRefusal{lines};
}

void MissingDropFile(Door& door) {
    const std::string text = "Could not find ( " + door.Session.DropFilePath + " )!";
    StartupFailure(door, {{text, 12}});
}

void DamagedDropFile(Door& door, std::string_view what) {
    const std::string text =
        "Drop file ( " + door.Session.DropFilePath + " ) " + std::string(what) + "!";
    StartupFailure(door, {{text, 12}});
}

}  // namespace kit
