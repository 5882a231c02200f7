#pragma once
// Drawing the game's screen: the cursor placed with ANSI positioning, and the
// three forms a hole is drawn in over the board picture.

#include "kit/session/door.h"

namespace kv {

inline constexpr char kPegCharacter = '\xE9';

// ESC "[row;columnf"; BackColour stays as it is.
void PlaceCursor(kit::Door& door, int row, int column);

// A hole on blue, a peg or a blank, the terminal cursor left after it.
void DrawPlainCell(kit::Door& door, bool peg);
// The hole under the cursor on red, the terminal cursor resting on it.
void DrawCursorCell(kit::Door& door, bool peg);
// The cursor carrying a lifted peg: a blinking peg on red.
void DrawCarriedPeg(kit::Door& door);

}  // namespace kv
