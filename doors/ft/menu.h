#pragma once
// One pass of the door's menu: the sysop's screen file, the count line and
// the selection prompt.

#include <string>

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

// The choice, trimmed and upper-cased: "1", "2", "3" (also for Enter), and
// "A" or "B" for callers at the sysop level.
std::string MenuChoice(kit::Door& door, const FtState& state);

// Moves the caller's cursor with the ANSI position sequence.
void PlaceCursor(kit::Door& door, int row, int column);

}  // namespace ft
