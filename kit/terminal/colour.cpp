#include "kit/terminal/colour.h"

#include "kit/base/number_text.h"
#include "kit/session/local_output.h"

namespace kit {
namespace {

// PC colour 0-7 to its ANSI colour number; -1 for values the table lacks.
int AnsiCode(int colour) {
    static constexpr int kCodes[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return colour >= 0 && colour < 8 ? kCodes[colour] : -1;
}

}  // namespace

std::string AnsiColour(float foreground, float background) {
    int f = RoundToInt(foreground);
    const int k = RoundToInt(background);
    int bright = 0;
    if (f > 7) {
        bright = 1;
        f -= 8;
    }
    // Backgrounds 8-15 have no ANSI colour: they go out as 10 + the colour
    // (18 to 25), codes terminals ignore, so the background stays as it was.
    // A blinking foreground (16 and up) keeps its colour bits.
    const int foregroundNumber = 30 + AnsiCode(f & 7);
    const int backgroundNumber = AnsiCode(k) >= 0 ? 40 + AnsiCode(k) : 10 + k;
    return "\x1b[" + std::to_string(bright) + ";" + std::to_string(foregroundNumber) + ";" +
           std::to_string(backgroundNumber) + "m";
}

void SetColour(Door& door, std::string& sequence, float foreground, float background) {
    DoorSession& s = door.Session;
    if (foreground == kNoColourChange) return;
    sequence = AnsiColour(foreground, background);
    float add = 0;
    if (s.BlinkNext == 1) {
        sequence += "\x1b[5m";
        add = 16;
    }
    LocalColour(door, foreground + add, background);
    if (s.GraphicsMode == 0) sequence.clear();
    s.ForeColour = foreground;
    s.BackColour = background;
}

}  // namespace kit
