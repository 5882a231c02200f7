#pragma once
// @-macros: the caller's data and a few actions, by name between two "@".

#include <string>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

// The replacement of a whole token, "@" characters included; empty for a
// token that is no macro. The action macros act during the call.
std::string ExpandMacros(Door& door, std::string_view token);

}  // namespace kit
