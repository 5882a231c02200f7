#pragma once
// The message door: a caller writes a short note, a Flitnote, and sends it
// to up to ten users of the board; sysop-level callers may also post a
// Headline item to the board's news and look after the door's log.

#include <string_view>

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"
#include "kit/session/door_about.h"
#include "kit/session/open_door.h"

namespace ft {

// The whole program: OpenDoor, the menu until the caller leaves, CloseDoor.
void RunFlitnote(kit::Door& door, std::string_view commandTail);
// The program's name, version and configuration lines, for the kit.
kit::DoorAbout AboutFlitnote();

// Start-up after OpenDoor: configuration, counters, the caller.
FtState StartFlitnote(kit::Door& door, kit::ConfigFile& config);
// The way out through choice 3: the goodbye. Does not return.
[[noreturn]] void LeaveFlitnote(kit::Door& door);

}  // namespace ft
