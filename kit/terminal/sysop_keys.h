#pragma once
// The sysop's function keys during a call.

#include <cstdint>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

// An extended local key (character 0 and a scan code) other than F10, with
// the running input's inactivity deadline, which the shell renews.
void SysopKey(Door& door, std::string_view key, std::int64_t& inactivityDeadlineMs);

}  // namespace kit
