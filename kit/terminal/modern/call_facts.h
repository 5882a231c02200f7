#pragma once
// The call as plain types where the session record keeps floats: the
// node, the caller's level and terminal, and the time left in std::chrono.

#include <chrono>

#include "kit/session/door.h"

namespace kit {

enum class Graphics { Plain, Ansi, Avatar };

Graphics CallerGraphics(const Door& door);
int NodeNumber(const Door& door);
int SecurityLevel(const Door& door);
// True when the sysop is the caller (LOCAL, or a drop file's local call).
bool IsLocalCall(const Door& door);

// The caller's time left (none once it is up).
std::chrono::minutes TimeRemaining(Door& door);
// Time given to the caller (negative: taken); at most the time left is taken.
void GiveTime(Door& door, std::chrono::minutes minutes);
// Waits, watching the carrier; whole seconds.
void Pause(Door& door, std::chrono::seconds seconds);

}  // namespace kit
