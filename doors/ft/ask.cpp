/*
 * Asks a question by narrowing the session's allowed keys around one prompt, and pauses through
 * the kit's service command.
 */
#include "doors/ft/ask.h"

#include "kit/terminal/prompts.h"
#include "kit/terminal/service.h"

namespace ft {

std::string AskKey(kit::Door& door, const FtState& state, std::string_view keys,
                   std::string_view prompt, std::string_view hint, float hintColour,
                   float promptColour) {
    kit::DoorSession& s = door.Session;
    s.AllowedKeys = keys;
    kit::PromptField(door, prompt, hint, hintColour, 1, promptColour);
    // Until this is put back, later input would still take only `keys`.
    s.AllowedKeys = state.PrintableKeys;
    return s.InputLine;
}

void PressAnyKey(kit::Door& door) {
    door.Session.ServiceCommand = "PRESS";
    kit::DoorService(door);
}

}  // namespace ft
