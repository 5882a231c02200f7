#include "kit/session/drop_files.h"

#include <string>

#include "kit/session/local_output.h"

namespace kit {

void StartupFailure(Door& door, std::initializer_list<FailureLine> lines) {
    const bool seen = door.Os.Sysop().HasTerminal();
    for (const FailureLine& line : lines) {
        if (line.Colour != kKeepColour) LocalColour(door, static_cast<float>(line.Colour), 0);
        LocalPrint(door, line.Text, 1);
        if (!seen) door.Os.TellOperator(line.Text);
    }
    throw DoorExit{0};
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
