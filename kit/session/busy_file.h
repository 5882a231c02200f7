#pragma once
// The node-busy file that keeps a single-user door to one node at a time.

#include "kit/session/door.h"

namespace kit {

enum class BusyClaim { Claimed, InUse, NotMade };

// Claims BusyFilePath for this node (BusyFileMade 1), or says why not: the
// file is there (another node holds the door) or could not be made.
BusyClaim ClaimBusyFile(Door& door);
// Removes the busy file when this node made it.
void ReleaseBusyFile(Door& door);

}  // namespace kit
