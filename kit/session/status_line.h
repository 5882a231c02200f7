#pragma once
// The sysop's two status rows (24 and 25): who is on, at what rate, the BBS
// toggles, graphics, time left, the door, the log-on time, the sysop's flags
// and the clock. The caller never sees them.

#include "kit/session/door.h"

namespace kit {

void DrawStatusLine(Door& door);

}  // namespace kit
