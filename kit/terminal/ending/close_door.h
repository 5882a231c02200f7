#pragma once
// The one way every session ends.

#include <string_view>

#include "kit/session/door.h"

namespace kit {

// Goodbye on both screens, the drop file given back, the port released, the
// end logged, and the end of the program (throws DoorExit with the exit code
// of door.Ending). Never returns.
[[noreturn]] void CloseDoor(Door& door);

// A door that cannot go on (its own configuration or data is missing) says
// why on both screens and in the log and ends the session through
// CloseDoor, so the board gets its caller and drop file back; the exit code
// is that of a start-up failure.
[[noreturn]] void EndWithMessage(Door& door, std::string_view text);

}  // namespace kit
