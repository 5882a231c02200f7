#pragma once
// Who the caller is: the drop file's caller as the kit read it, or the
// caller information file the board writes for the door (a DOOR.SYS drop
// file, or the short caller file: name on line 2, level on line 4, alias on
// line 19).

#include <string>

#include "kit/session/door.h"

namespace ft {

struct CallerDetails {
    std::string Name;
    std::string Alias;
    float Level = 0;
    int Number = 0;  // the board's number for the caller; 0 when the file gives none
};

// An empty path (configuration line 5 left empty) gives the drop file's
// caller, whatever the kind of drop file; any other path is read with
// ReadCallerInfo.
CallerDetails ReadCaller(kit::Door& door, const std::string& path);

// Reads the file once; a path that holds "DOOR.SYS" in any case is read as
// DOOR.SYS (name line 10, level line 15, number line 26, alias line 36).
// Lines the file lacks read as empty. A missing file ends the door.
CallerDetails ReadCallerInfo(kit::Door& door, const std::string& path);

// The drop file's caller: the name, level and number the kit read from it
// (DOOR.SYS line 26, DOOR32.SYS line 5), and the alias where the kind of
// drop file gives one (DOOR.SYS line 36, DOOR32.SYS line 7); a caller
// without one sends under the name.
CallerDetails DropFileCaller(const kit::Door& door);

}  // namespace ft
