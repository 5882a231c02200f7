#pragma once
// The door's own lines of its configuration file, 5 to 10.

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"
#include "kit/session/open_door.h"

namespace ft {

// Reads lines 5 to 10 into the state and closes the configuration file. A
// line the file lacks ends the door with a message naming it.
void ReadSettings(kit::Door& door, kit::ConfigFile& config, FtState& state);

}  // namespace ft
