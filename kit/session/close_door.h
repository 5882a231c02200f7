#pragma once
// The one way every session ends.

#include "kit/session/door.h"

namespace kit {

// Goodbye on both screens, the drop file given back, the port released, and
// the end of the program (throws DoorExit). Never returns.
[[noreturn]] void CloseDoor(Door& door);

}  // namespace kit
