#pragma once
// Everything a door shows goes out twice, to the local screen and to the
// caller: text with its @X colour codes and @-macros, line ends with their
// page count, clearing, cursor placing and rubbing out.

#include <string>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

// Shows the text on both sides in the colour (0-15, or -5 for no change),
// with pending centring and blinking, after the time check; `bell` 1 rings
// after the text, then `lineEnds` line ends.
void DoorPrint(Door& door, std::string_view text, float bell, float lineEnds, float colour);
// Writes the text with its codes interpreted; no colour selection, no line end.
void EmitText(Door& door, std::string_view text);
// The text as it will appear: codes removed, macros expanded.
std::string VisibleText(Door& door, std::string_view text);
// Centres the next DoorPrint of this text.
void CentreNext(Door& door, std::string_view text);
// Puts the pending centring (CentreColumn) in front of the text and clears it.
void ApplyCentring(Door& door, std::string& text);
// Page check, then `lineEnds` line ends on both sides, counted in LinesShown.
void MorePrompt(Door& door, float lineEnds);
void ClearScreen(Door& door);
// Cursor position on both sides; only in an ANSI call.
void GotoXY(Door& door, float row, float column);
// Rubs out the current line back to column 1, or back to column k.
void EraseLine(Door& door);
void EraseToColumn(Door& door, float column);
void Beep(Door& door);

}  // namespace kit
