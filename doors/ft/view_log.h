#pragma once
// Menu choice B: the door's log shown, and deleted if the sysop says so.

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

void ViewLog(kit::Door& door, const FtState& state);

}  // namespace ft
