/*
 * Builds prompted input and special kinds of printing on the kit's input and output functions.
 * PromptField and PromptRuler draw a field or a ruler and leave the reading to DoorGetKey, so the
 * answer ends up in Session.InputLine. PrintPlain and PrintList hand whole texts to EmitText, and
 * PrintRainbow calls DoorPrint for each character. PrintAutoColour writes to both sides itself and
 * so bypasses EmitText and its '@' codes.
 */
#include "kit/terminal/prompts.h"

#include <algorithm>

#include "kit/base/number_text.h"
#include "kit/session/caller_line.h"
#include "kit/session/local_output.h"
#include "kit/terminal/colour.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"

namespace kit {
namespace {

// Space, Ctrl-K or Ctrl-X. An empty key matches none of them, so a display goes on while nothing
// is pressed.
bool IsAbortKey(std::string_view key) {
    return key == " " || key == "\x0b" || key == "\x18";
}

// The colour that follows colour c in the rainbow: its letter in
// "ABCDEFGHILOKNJMP", as the distance from "A".
int NextRainbowColour(int colour) {
    // Colours 9 to 14 form one ring, 9, 11, 10, 14, 12, 13 and back to 9; 0 to 8 and 15 lead to
    // themselves.
    static constexpr std::string_view kTable = "ABCDEFGHILOKNJMP";
    if (colour < 0 || colour > 15) return colour;
    return kTable[static_cast<std::size_t>(colour)] - 'A';
}

}  // namespace

void PromptField(Door& door, std::string_view prompt, std::string_view hint, float hintColour,
                 float width, float promptColour) {
    DoorPrint(door, prompt, 0, 0, promptColour);
    DoorPrint(door, hint, 0, 0, hintColour);
    const int blanks = std::max(0, RoundToInt(width));
    if (door.Session.GraphicsMode == 1) {
        DoorPrint(door, " (" + std::string(static_cast<std::size_t>(blanks), ' ') + ")", 0, 0, 15);
        // One step more than there are blanks, to get back over the closing bracket too: a width
        // of 3 takes four steps and ends on the first blank.
        for (int i = 0; i <= blanks; ++i)
            DoorPrint(door, "\x1b[1D", 0, 0, 11);
    } else {
        DoorPrint(door, " ? ", 0, 0, 15);
    }
    DoorGetKey(door, "", 0, width, 15);
}

void PromptRuler(Door& door, std::string_view prompt, float width, float rulerColour,
                 float promptColour) {
    // Puts the opening bracket over the prompt's last character. After a prompt of 6 characters it
    // stands in column 6, and the dashes start in column 7, where the answer does.
    door.Session.CentreColumn = static_cast<float>(prompt.size());
    const std::string dashes(static_cast<std::size_t>(std::max(0, RoundToInt(width))), '-');
    DoorPrint(door, "(" + dashes + ")", 0, 1, rulerColour);
    DoorGetKey(door, prompt, 0, width, promptColour);
}

void PrintPlain(Door& door, std::string_view text, float lineEnds) {
    std::string shown(text);
    ApplyCentring(door, shown);
    EmitText(door, shown);
    if (lineEnds > 0) MorePrompt(door, lineEnds);
}

void PrintAutoColour(Door& door, std::string_view text, float baseColour, float lineEnds) {
    DoorSession& s = door.Session;
    const int base = RoundToInt(baseColour);
    bool insideBrackets = false;
    int previous = base;
    std::string sequence;
    for (char c : text) {
        // A character that fits no class below keeps the colour of the one before it.
        int colour = previous;
        if (c == '{' || c == '(' || c == '<' || c == '[') {
            colour = 15;
            insideBrackets = true;
        } else if (c == '}' || c == ')' || c == '>' || c == ']') {
            colour = 15;
            insideBrackets = false;
        } else if (std::string_view(":!$*&+=").find(c) != std::string_view::npos) {
            colour = 14;
        } else if (c >= 'A' && c <= 'Z') {
            // Each class has a second colour for when the base is its first, so letters and digits
            // never take the base colour.
            colour = base == 11 ? 14 : 11;
        } else if (c >= 'a' && c <= 'z') {
            colour = base == 10 ? 13 : 10;
        } else if (c >= '0' && c <= '9') {
            colour = base == 12 ? 9 : 12;
        } else if (c != ' ' && insideBrackets) {
            colour = 13;
        }
        if (colour != previous) SetColour(door, sequence, static_cast<float>(colour), s.BackColour);
        previous = colour;
        LocalPrint(door, std::string_view(&c, 1));
        if (s.BaudRate != 1) {
            // The sequence outlives the pass and goes in front of each character; it is empty
            // until the colour first departs from the base.
            SendRemote(door, s.GraphicsMode == 0 ? std::string(1, c) : sequence + c);
        }
    }
    if (lineEnds > 0) MorePrompt(door, lineEnds);
}

void PrintList(Door& door, const std::vector<std::string>& lines, float centre, float count) {
    const std::size_t total =
        std::min(lines.size(), static_cast<std::size_t>(std::max(0, RoundToInt(count))));
    for (std::size_t i = 0; i < total; ++i) {
        std::string text = lines[i];
        if (centre == 1) {
            CentreNext(door, text);
            // Applied at once, because EmitText does not look at CentreColumn.
            ApplyCentring(door, text);
        }
        EmitText(door, text);
        std::string key = ReadLocalKey(door);
        if (key.empty()) key = PeekRemoteKey(door);
        // An abort leaves before the line end, so the cursor stays behind the line just shown.
        if (door.Session.NoAbortDisplay == 0 && IsAbortKey(key)) return;
        MorePrompt(door, 1);
    }
}

void PrintRainbow(Door& door, std::string_view text, float bell, float lineEnds,
                  float startColour) {
    int colour = RoundToInt(startColour);
    for (char c : text) {
        // Steps before printing: a start of 9 shows the first character in 11 and the second in
        // 10.
        colour = NextRainbowColour(colour);
        DoorPrint(door, std::string_view(&c, 1), 0, 0, static_cast<float>(colour));
    }
    if (lineEnds > 0) MorePrompt(door, lineEnds);
    if (bell == 1) Beep(door);
}

std::string PollKey(Door& door) {
    DoorSession& s = door.Session;
    s.InputLine = s.BaudRate != 1 && RemoteWaiting(door) > 0 ? ReadRemoteChar(door) : std::string();
    const std::string local = ReadLocalKey(door);
    // Both sides are read in one call, and a local key replaces the caller's.
    if (!local.empty()) s.InputLine = local;
    return s.InputLine;
}

}  // namespace kit
