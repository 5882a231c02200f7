#pragma once
// The start of every session.

#include <optional>
#include <string>

#include "kit/session/door.h"

namespace kit {

// Reads the command tail (Door::CommandTail) and the configuration file's
// first four lines, decides the drop file's kind and runs its reader (or the
// local log-on), which opens the caller's line; or ends the program with a
// start-up message. Leaves the configuration file open after line 4.
void OpenDoor(Door& door);

// Two steps of OpenDoor: the two local windows (rows 1-23 and the status
// rows 24-25), and the session's defaults (colours, keys, limits, texts).
void DefineLocalWindows(Door& door);
void SetSessionDefaults(Door& door);

// The program's next configuration line, or nothing past the end of the file.
std::optional<std::string> ReadConfigLine(Door& door);
void CloseConfig(Door& door);

}  // namespace kit
