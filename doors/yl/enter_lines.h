#pragma once
// The line editor of a contribution, with its word wrap.

#include <string>

#include "doors/yl/contribution.h"
#include "kit/session/door.h"

namespace yl {

// Reads up to 12 lines into the slots. A line holding "/X" abandons the
// contribution (Aborted, slots emptied); a line holding "/S" ends it and is
// itself dropped; after a twelfth line the caller is asked whether to save.
void EnterLines(kit::Door& door, const std::string& banner, Contribution& lines);

// For a line that has reached 71 characters: the text after its rightmost
// space moves to `next` and is rubbed out on screen, leaving `current` ending
// in that space. A line without a space stays as it is.
void WrapLine(kit::Door& door, std::string& current, std::string& next);

}  // namespace yl
