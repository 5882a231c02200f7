#pragma once
// The door's one-key questions and its pause.

#include <string>
#include <string_view>

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

// A one-character field that takes only `keys`; the printable keys are
// allowed again afterwards. Answers InputLine, untrimmed.
std::string AskKey(kit::Door& door, const FtState& state, std::string_view keys,
                   std::string_view prompt, std::string_view hint, float hintColour,
                   float promptColour);
// The kit's press-any-key pause.
void PressAnyKey(kit::Door& door);

}  // namespace ft
