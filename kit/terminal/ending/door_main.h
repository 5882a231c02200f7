#pragma once
// The main() of every door: the real platform, the command tail from the
// program's arguments, and the exit code.

#include "kit/terminal/ending/run_door.h"

namespace kit {

int DoorMain(int argc, char** argv, DoorProgram program);

}  // namespace kit
