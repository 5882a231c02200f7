/*
 * Narrows the session's key filter for one prompt, then sets it to AllKeys, not to whatever filter
 * stood before the call.
 */
#include "doors/yl/ask_one_of.h"

#include "kit/terminal/prompts.h"

namespace yl {

std::string AskOneOf(kit::Door& door, std::string_view keys, std::string_view prompt,
                     std::string_view hint, float hintColour, float promptColour) {
    kit::DoorSession& s = door.Session;
    s.AllowedKeys = keys;
    kit::PromptField(door, prompt, hint, hintColour, 1, promptColour);
    s.AllowedKeys = s.AllKeys;
    return s.InputLine;
}

}  // namespace yl
