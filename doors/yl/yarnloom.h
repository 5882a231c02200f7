#pragma once
// Yarnloom, the story door: callers read one shared story and add to it a
// few lines at a time; callers at the sysop's level may also view the
// contributors' log and erase the story.

#include <string_view>

#include "kit/session/door.h"
#include "kit/session/door_about.h"

namespace yl {

// The whole program: start-up, the menu, and the way back to the board.
void RunYarnloom(kit::Door& door, std::string_view commandTail);
// The program's name, version and configuration lines, for the kit.
kit::DoorAbout AboutYarnloom();

}  // namespace yl
