#pragma once
// The main() of every door: --help and --version, the real platform, the
// command tail from the program's arguments, and the exit code.

#include <cstdint>
#include <optional>

#include "kit/session/door_about.h"
#include "kit/terminal/ending/run_door.h"

namespace kit {

// `clockStartsAtMs` is for a door's tests: the door's clock then reads that
// moment (milliseconds since the epoch) at its start and moves on from it.
// A door's own main() leaves it out.
int DoorMain(int argc, char** argv, const DoorAbout& about, DoorProgram program,
             std::optional<std::int64_t> clockStartsAtMs = std::nullopt);

}  // namespace kit
