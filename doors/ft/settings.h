#pragma once
// The door's own lines of its configuration file, 5 to 10.

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

// Reads lines 5 to 10 into the state and closes the configuration file. A
// line the file lacks ends the door with a message naming it.
void ReadSettings(kit::Door& door, FtState& state);

}  // namespace ft
