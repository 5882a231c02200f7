/*
 * Shows a centred prompt and waits for a key, with the given background in force for the prompt
 * only.
 */
#include "doors/kv/press_any_key.h"

#include "kit/terminal/input.h"
#include "kit/terminal/output.h"

namespace kv {

void PressAnyKey(kit::Door& door, float textColour, float background) {
    kit::DoorSession& s = door.Session;
    const float saved = s.BackColour;
    s.BackColour = background;
    constexpr const char* kText = "Press any key to continue...";
    kit::CentreNext(door, kText);
    kit::DoorGetKey(door, kText, 0, -1, textColour);
    // Put back so that later output keeps the session's background.
    s.BackColour = saved;
}

}  // namespace kv
