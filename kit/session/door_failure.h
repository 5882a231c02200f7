#pragma once
// A door that cannot go on (its own configuration or data is missing) says
// why on both screens and ends the session through CloseDoor, so the board
// gets its caller and drop file back.

#include <string_view>

#include "kit/session/door.h"

namespace kit {

[[noreturn]] void EndWithMessage(Door& door, std::string_view text);

}  // namespace kit
