#pragma once
// The start of every session.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/session/door.h"

namespace kit {

// The door configuration file after its first four lines: the program reads
// its own lines from here and then closes it.
struct ConfigFile {
    std::string Path;
    std::vector<std::string> Lines;  // every line of the file, line ends removed
    std::size_t Next = 0;            // index of the next line to read
    bool Open = false;
};

// Reads the command tail (the program's arguments joined by blanks) and the
// configuration file's first four lines, decides the drop file's kind and
// runs its reader (or the local log-on), which opens the caller's line; or
// ends the program with a start-up message. Answers the configuration file,
// open after line 4.
ConfigFile OpenDoor(Door& door, std::string_view commandTail);

// Two steps of OpenDoor: the two local windows (rows 1-23 and the status
// rows 24-25), and the session's defaults (colours, keys, limits, texts).
void DefineLocalWindows(Door& door);
void SetSessionDefaults(Door& door);

// The program's next configuration line, or nothing past the end of the file.
std::optional<std::string> ReadConfigLine(ConfigFile& config);
void CloseConfig(ConfigFile& config);

}  // namespace kit
