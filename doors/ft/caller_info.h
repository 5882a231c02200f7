#pragma once
// The caller information file the board writes for the door: a DOOR.SYS
// drop file, or the short caller file (name on line 2, level on line 4,
// alias on line 19).

#include <string>

#include "kit/session/door.h"

namespace ft {

struct CallerDetails {
    std::string Name;
    std::string Alias;
    float Level = 0;
};

// Reads the file once; a path that holds "DOOR.SYS" in any case is read as
// DOOR.SYS (name line 10, level line 15, alias line 36). Lines the file
// lacks read as empty. A missing file ends the door.
CallerDetails ReadCallerInfo(kit::Door& door, const std::string& path);

}  // namespace ft
