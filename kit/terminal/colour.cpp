#include "kit/terminal/colour.h"

#include "kit/base/number_text.h"
#include "kit/session/local_output.h"

namespace kit {
namespace {

// PC colour 0-7 to its ANSI colour number.
int AnsiCode(int colour) {
    static constexpr int kCodes[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kCodes[colour & 7];
}

// Backgrounds 8-15 are the board's blink: the foreground blinks over
// background 0-7, as the blink bit of a PC attribute does.
bool Blinks(int background) {
    return background >= 8;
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
    // A blinking foreground (16 and up) keeps its colour bits.
    const int foregroundNumber = 30 + AnsiCode(f);
    const int backgroundNumber = 40 + AnsiCode(k);
    return "\x1b[" + std::to_string(bright) + ";" + std::to_string(foregroundNumber) + ";" +
           std::to_string(backgroundNumber) + (Blinks(k) ? ";5m" : "m");
}

void SetColour(Door& door, std::string& sequence, float foreground, float background) {
    DoorSession& s = door.Session;
    if (foreground == kNoColourChange) return;
    sequence = AnsiColour(foreground, background);
    // A bright colour's sequence leaves the attributes it does not name as
    // they were: after a blinking pair it resets them first, so the blink
    // ends.
    if (Blinks(RoundToInt(s.BackColour)) && !Blinks(RoundToInt(background)) &&
        sequence.starts_with("\x1b[1;"))
        sequence.insert(2, "0;");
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
