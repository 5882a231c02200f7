/*
 * Puts a named paint into force by giving SetColour a string to build in and passing that string
 * to SendRemote; a paint that keeps the colour sends nothing.
 */
#include "kit/terminal/modern/paint.h"

#include <string>

#include "kit/session/caller_line.h"
#include "kit/terminal/colour.h"

namespace kit {

void UsePaint(Door& door, Paint paint) {
    if (paint.KeepsColour()) return;
    std::string sequence;
    SetColour(door, sequence, static_cast<float>(paint.ForegroundNumber()),
              static_cast<float>(paint.BackgroundNumber()));
    SendRemote(door, sequence);
}

}  // namespace kit
