#pragma once
// Door service commands: a small service named by ServiceCommand, working on
// ServiceArgument and answering in ServiceResult. The kit uses it for its
// two pauses and for @FIRST@.

#include <string>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

void DoorService(Door& door);

// The two pauses the "MORE" and "PRES" commands run.
void MorePause(Door& door);
void PressAnyKeyPause(Door& door);

// A name with a capital initial and capitals after ".", "'" and blanks;
// every other capital becomes small.
std::string NameCapitals(std::string_view name);

}  // namespace kit
