#pragma once
// The one way every session ends.

#include <string_view>

#include "kit/session/door.h"

namespace kit {

// Goodbye on both screens, the drop file given back, the port released, and
// the end of the program (throws DoorExit). Never returns.
[[noreturn]] void CloseDoor(Door& door);

// A door that cannot go on (its own configuration or data is missing) says
// why on both screens and ends the session through CloseDoor, so the board
// gets its caller and drop file back.
[[noreturn]] void EndWithMessage(Door& door, std::string_view text);

}  // namespace kit
