#include "kit/session/drop_files.h"

#include <string>

#include "kit/session/local_logon.h"

namespace kit {

void ReadDropFile(Door& door) {
    const std::string& kind = door.Session.DropFileKind;
    if (kind == "LOCAL") {
        LocalLogon(door);
        return;
    }
    const std::string text = "Drop files of kind " + kind + " cannot be read by this build.";
    StartupFailure(door, {{text, 12}});
}

void WriteDropFileBack(Door&) {}

}  // namespace kit
