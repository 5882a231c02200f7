#pragma once
// The node-busy file that keeps a single-user door to one node at a time.

#include "kit/session/door.h"

namespace kit {

// Ends the session with the "in use" message when another node holds the
// door; otherwise creates the busy file, which CloseDoor removes.
void CheckBusy(Door& door);

}  // namespace kit
