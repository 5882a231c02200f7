#pragma once
// The start-ups that cannot go on: each ends the call before it began, with
// its lines on the local screen (see StartupRefusal).

#include <initializer_list>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

[[noreturn]] void StartupFailure(Door& door, std::initializer_list<FailureLine> lines);
// "Could not find ( path )!" for a drop file that is not there.
[[noreturn]] void MissingDropFile(Door& door);
// "Could not read ( path ): " and the system's reason ("Permission denied")
// for one that is there but cannot be read; `what` when the system gives
// no reason.
[[noreturn]] void UnreadableDropFile(Door& door, std::string_view what);
// "Drop file ( path ) " + what + "!" for one that is there but damaged.
[[noreturn]] void DamagedDropFile(Door& door, std::string_view what);

}  // namespace kit
