#pragma once
// The program KV: the session opened, the caller's statistics made ready,
// the menu of game, help, own statistics, hall of fame and leaving, and the
// bulletin written on the way out.

#include <string_view>

#include "kit/session/door.h"
#include "kit/session/door_about.h"

namespace kv {

void RunKivo(kit::Door& door, std::string_view commandTail);
// The program's name, version and configuration lines, for the kit.
kit::DoorAbout AboutKivo();

}  // namespace kv
