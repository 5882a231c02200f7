#pragma once
// Menu choice 1: a Flitnote written once and delivered to up to ten users.

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

// Returns at once, without the pause, when no recipient was given.
void SendFlitnote(kit::Door& door, FtState& state);

}  // namespace ft
