#pragma once
// Yarnloom, the story door: callers read one shared story and add to it a
// few lines at a time; callers at the sysop's level may also view the
// contributors' log and erase the story.

#include <string_view>

#include "kit/session/door.h"

namespace yl {

// The whole program: start-up, the menu, and the way back to the board.
void RunYarnloom(kit::Door& door, std::string_view commandTail);

}  // namespace yl
