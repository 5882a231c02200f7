#pragma once
// Runs a door program over a platform: the command tail handed in, the end
// of the program caught, the sysop's console left showing the last picture.

#include <string>

#include "kit/session/door.h"

namespace kit {

using DoorProgram = void (*)(Door& door);

// The program's arguments (after its name) joined by single blanks.
std::string JoinArguments(int argc, char** argv);
// Runs the program and answers its exit code.
int RunDoor(Platform& os, std::string commandTail, DoorProgram program);

}  // namespace kit
