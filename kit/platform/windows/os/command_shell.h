#pragma once
// The sysop's shell on Windows, started for F5: the console's command
// interpreter (%ComSpec%, else cmd.exe) in the door's console, in a job of
// its own. The door waits for it watching the call, which may end under the
// shell (the board asks the door to hang up, the caller's line drops); the
// job is then ended, with whatever the shell started, and the door goes on
// to its end.

#include <span>
#include <string>

#include "kit/platform/platform.h"
#include "kit/platform/windows/os/control_watch.h"

namespace kit {

std::string CommandInterpreter();

// The shell's exit status, or -1 when it cannot start. A call that ended
// under it ends it with status 1.
int RunCommandShell(ControlWatch& control, std::span<const LineWatch> lines);

}  // namespace kit
