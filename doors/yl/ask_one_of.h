#pragma once
// A one-key question that lets through only the keys it names.

#include <string>
#include <string_view>

#include "kit/session/door.h"

namespace yl {

// PromptField with AllowedKeys set to `keys` for the question and back to
// AllKeys after it; the answer as typed (empty for Enter).
std::string AskOneOf(kit::Door& door, std::string_view keys, std::string_view prompt,
                     std::string_view hint, float hintColour, float promptColour);

}  // namespace yl
