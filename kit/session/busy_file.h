#pragma once
// The node-busy file that keeps a single-user door to one node at a time.

#include "kit/session/door.h"

namespace kit {

enum class BusyClaim { Claimed, InUse, NotMade };

// Claims BusyFilePath for this node (BusyFileMade 1) and holds it while the
// node runs, or says why not: a running node holds it, or it could not be
// made. A busy file that no running node holds (its node was killed) is
// taken over.
BusyClaim ClaimBusyFile(Door& door);
// Removes the busy file when this node made it.
void ReleaseBusyFile(Door& door);

}  // namespace kit
