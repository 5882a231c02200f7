#pragma once
// The four small operations through which the kit writes to the current
// window of the local screen.

#include <string_view>

#include "kit/session/door.h"

namespace kit {

// Prints the text at the cursor of the current window; `lineEnd` 1 adds CR LF.
void LocalPrint(Door& door, std::string_view text, int lineEnd = 0);
// Prints lines, each ended with CR LF, each in the colour given: as
// LocalColour and LocalPrint line by line.
void LocalPrintLines(Door& door, std::string_view lines, float foreground, float background);
// The colour of following local text in the current window.
void LocalColour(Door& door, float foreground, float background);
// Moves the cursor of the current window (rounded, clamped into the window).
void LocalLocate(Door& door, float row, float column);
// Blanks from the cursor up to the column, so the next text starts there.
void LocalPadTo(Door& door, float column);
// The cursor of the current window, 1-based screen coordinates.
int LocalRow(Door& door);
int LocalColumn(Door& door);

// Tells the operator as well when no terminal shows the local screen (a door
// run without a console of its own), so that no message is lost on a screen
// nobody sees.
void TellUnseenSysop(Door& door, std::string_view text);

}  // namespace kit
