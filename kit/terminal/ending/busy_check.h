#pragma once
// The node-busy check of a single-user door.

#include "kit/session/door.h"

namespace kit {

// Ends the session with the "in use" message when another node holds the
// door; otherwise creates the busy file, which CloseDoor removes.
void CheckBusy(Door& door);

}  // namespace kit
