#pragma once
// Many lines in one colour, as a pager shows a text file.

#include <string_view>

#include "kit/session/door.h"

namespace kit {

// Shows the lines of `lines`, each ended with CR LF, exactly as
// DoorPrint(door, line, 0, 1, colour) would one after the other, but with
// one time check, one status line and one write for them all. Lines with
// codes, and lines that centring, blinking, a page prompt or remote-only
// output would treat one by one, go through DoorPrint.
void DoorPrintLines(Door& door, std::string_view lines, float colour);

}  // namespace kit
