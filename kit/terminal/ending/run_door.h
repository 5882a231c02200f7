#pragma once
// Runs a door program over a platform and ends its call the way it ended:
// closed after a lost carrier or a fault, a refused start-up shown, the
// exit code answered, the sysop's console left showing the last picture.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

// A door's program: it opens the door with the command tail (the program's
// arguments after its name, joined by single blanks) and runs the call.
using DoorProgram = void (*)(Door& door, std::string_view commandTail);

// The program's arguments (after its name) joined by single blanks.
std::string JoinArguments(int argc, char** argv);
// Runs the program, then closes the door when it returned; answers the
// exit code: 0 a call that ran and ended, 1 an error during the call, 2 a
// start-up that did not go on.
int RunDoor(Platform& os, const DoorAbout& about, std::string_view commandTail,
            DoorProgram program);
// Runs a part of a call: nothing when it returned, else the exit code once
// the call has ended the way the part ended it.
std::optional<int> RunUntilEnd(Door& door, const std::function<void()>& part);

}  // namespace kit
