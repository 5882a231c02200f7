#pragma once
// The game's own pause: a centred line, any key ends it.

#include "kit/session/door.h"

namespace kv {

void PressAnyKey(kit::Door& door, float textColour, float background);

}  // namespace kv
