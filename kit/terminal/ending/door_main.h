#pragma once
// The main() of every door: --help and --version, the real platform, the
// command tail from the program's arguments, and the exit code.

#include "kit/session/door_about.h"
#include "kit/terminal/ending/run_door.h"

namespace kit {

int DoorMain(int argc, char** argv, const DoorAbout& about, DoorProgram program);

}  // namespace kit
