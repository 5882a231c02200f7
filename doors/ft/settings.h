#pragma once
// The door's own lines of its configuration file, 5 to 11.

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"
#include "kit/session/open_door.h"

namespace ft {

// Reads lines 5 to 11 into the state and closes the configuration file. A
// line from 5 to 10 that the file lacks ends the door with a message naming
// it; line 11 came later, and a file without it keeps the door as it was.
void ReadSettings(kit::Door& door, kit::ConfigFile& config, FtState& state);

}  // namespace ft
