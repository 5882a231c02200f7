#pragma once
// The local log-on: the sysop plays the caller at the console.

#include <string>

#include "kit/session/door.h"

namespace kit {

// Asks the caller's name and colour choice on the local screen and fills the
// session with fixed local values; no port, no drop file.
void LocalLogon(Door& door);
// A local call is the sysop's to type: without a terminal nobody could, so
// the call does not start (the node is not hung waiting).
void RequireSysopTerminal(Door& door);
// A line typed on the local keyboard, echoed on the local screen.
std::string ReadLocalLine(Door& door);

}  // namespace kit
