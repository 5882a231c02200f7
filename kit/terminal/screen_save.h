#pragma once
// The local screen saved to GW40.BSV while the sysop is in the shell.

#include "kit/session/door.h"

namespace kit {

inline constexpr const char* kScreenSaveFile = "GW40.BSV";

// Writes the 80x25 cells and the cursor, with the video segment they stand
// for, to GW40.BSV in the current directory.
void SaveScreen(Door& door);
// Puts the saved screen back and deletes the file; a missing or damaged file
// leaves the screen as it is.
void RestoreScreen(Door& door);

}  // namespace kit
