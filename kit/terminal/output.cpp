/*
 * Sends output down two paths, the local screen and the caller's line, and keeps the page, colour
 * and centring state in door.Session. DoorPrint is the full path: colour, centring and blink, time
 * check, text, bell, then line ends with the page pause. EmitText walks the text by CodeAt and
 * writes runs and codes in their order; VisibleText takes the same walk only to measure. A
 * BaudRate of 1 marks a local call, in which nothing goes to the caller.
 */
#include "kit/terminal/output.h"

#include <algorithm>
#include <cmath>

#include "kit/base/number_text.h"
#include "kit/session/caller_line.h"
#include "kit/session/local_output.h"
#include "kit/session/status_line.h"
#include "kit/terminal/colour.h"
#include "kit/terminal/macros.h"
#include "kit/terminal/service.h"
#include "kit/terminal/text_codes.h"
#include "kit/terminal/time_check.h"

namespace kit {
namespace {

int HexValue(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const char c = text[at];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

std::string Repeat(std::string_view unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// The count comes from the local column, so the caller's cursor must stand in the same column as
// the local one. A count of 0 or less does nothing.
void RubOutTimes(Door& door, int times) {
    if (times <= 0) return;
    const std::string rubOuts = Repeat("\b \b", times);
    LocalPrint(door, rubOuts);
    if (door.Session.BaudRate != 1) SendRemote(door, rubOuts);
}

}  // namespace

void DoorPrint(Door& door, std::string_view text, float bell, float lineEnds, float colour) {
    DoorSession& s = door.Session;

    std::string sequence;
    SetColour(door, sequence, colour, s.BackColour);
    SendRemote(door, sequence);

    // Centring and blinking are taken and cleared ahead of the time check, so a warning that the
    // check prints cannot use them up.
    std::string shown(text);
    ApplyCentring(door, shown);

    if (s.BlinkNext == 1) {
        // The reset ends the caller's blink; a plain-text caller got none.
        if (s.GraphicsMode != 0) shown += "\x1b[0m";
        if (colour != kNoColourChange) LocalColour(door, colour, 0);
        s.BlinkNext = 0;
    }

    CheckTimeBeforeText(door);

    EmitText(door, shown);
    if (bell == 1) Beep(door);
    if (lineEnds > 0) MorePrompt(door, lineEnds);
}

void EmitText(Door& door, std::string_view text) {
    DoorSession& s = door.Session;
    DrawStatusLine(door);

    // Plain characters go out in runs: the caller gets the same bytes with
    // far fewer calls, and nothing is dropped when the ring is full.
    std::size_t runStart = 0, runLength = 0;
    auto flush = [&] {
        if (runLength == 0) return;
        const std::string_view run = text.substr(runStart, runLength);
        if (s.BaudRate != 1) QueueForCaller(door, run);
        if (s.RemoteOnly == 0) LocalPrint(door, run);
        runLength = 0;
    };

    for (std::size_t i = 0; i < text.size();) {
        const TextCode code = CodeAt(text, i);
        if (code.kind == TextCode::Plain) {
            // Everything up to the next '@' is plain (an unfinished code's
            // own '@' included).
            const std::size_t end = std::min(text.find('@', i + 1), text.size());
            if (runLength == 0) runStart = i;
            runLength += end - i;
            i = end;
            continue;
        }
        // The run before the code has to leave first: in "ab@X1Ecd", "ab" still goes out in the
        // old colour.
        flush();
        switch (code.kind) {
            // Blink and Swap work from ForeColour and BackColour without assigning them here, so
            // Restore can go back to the same two.
            case TextCode::Blink:
                LocalColour(door, s.ForeColour + 16, s.BackColour);
                break;
            case TextCode::Swap:
                LocalColour(door, s.BackColour, s.ForeColour);
                break;
            case TextCode::Restore:
                LocalColour(door, s.ForeColour, s.BackColour);
                break;
            // The background digit comes first, then the foreground: "@X1E" gives colour 14 on 1.
            // A character that is no hex digit counts as 0.
            case TextCode::Colour: {
                std::string sequence;
                SetColour(door, sequence, static_cast<float>(HexValue(text, i + 3)),
                          static_cast<float>(HexValue(text, i + 2)));
                SendRemote(door, sequence);
                break;
            }
            case TextCode::Macro: {
                const std::string value = ExpandMacros(door, text.substr(i, code.length));
                SendRemote(door, value);
                LocalPrint(door, value);
                break;
            }
            case TextCode::Nothing:
            case TextCode::Plain:
                break;
        }
        // An "@" with no partner also takes two characters, so one at the very end moves i past
        // the size, which the loop test allows for.
        i += code.length;
    }
    flush();

    if (s.BaudRate != 1) {
        // CarrierLossExit does not return, so the flag is cleared only with the carrier up.
        if (CarrierPresent(door) == 0) CarrierLossExit(door);
        s.CarrierLost = 0;
    }
}

std::string VisibleText(Door& door, std::string_view text) {
    std::string visible;
    for (std::size_t i = 0; i < text.size();) {
        const TextCode code = CodeAt(text, i);
        if (code.kind == TextCode::Plain) visible += text[i];
        if (code.kind == TextCode::Macro)
            visible += ExpandMacros(door, text.substr(i, code.length));
        i += code.length;
    }
    return visible;
}

void CentreNext(Door& door, std::string_view text) {
    const double length = static_cast<double>(VisibleText(door, text).size());
    // Eleven visible characters give floor(69 / 2) = 34. A text of 79 or 80 gives 0, which
    // ApplyCentring reads as nothing pending.
    door.Session.CentreColumn = static_cast<float>(std::floor((80 - length) / 2));
}

void ApplyCentring(Door& door, std::string& text) {
    DoorSession& s = door.Session;
    if (s.CentreColumn == 0) return;
    // Columns count from 1: for 34 with the cursor in column 1, 33 blanks put the text at column
    // 34. A target left of the cursor, or a negative one from overlong text, adds none.
    const int pad = std::max(0, RoundToInt(s.CentreColumn) - LocalColumn(door));
    text.insert(0, static_cast<std::size_t>(pad), ' ');
    s.CentreColumn = 0;
}

void MorePrompt(Door& door, float lineEnds) {
    DoorSession& s = door.Session;
    // Counting single line ends from 0, the 24th brings the count to 24, so the pause comes at the
    // next call, ahead of its line ends.
    if (s.LinesShown > 23) {
        if (s.PageMode == 1 || s.PageMode == 2) {
            s.ServiceCommand = s.PageMode == 1 ? "MORE" : "PRES";
            DoorService(door);
        } else {
            s.LinesShown = 0;
        }
    }
    const int count = RoundToInt(lineEnds);
    if (count <= 0) return;
    for (int i = 0; i < count; ++i)
        LocalPrint(door, "", 1);
    SendRemote(door, Repeat("\r\n", count));
    s.LinesShown += static_cast<float>(count);
}

void ClearScreen(Door& door) {
    DoorSession& s = door.Session;
    s.LocalWindow = 1;
    s.LinesShown = 0;
    std::string unused;
    SetColour(door, unused, s.ForeColour, s.BackColour);
    door.Screen.ScrClear(1);
    // Terminals of today pass over a form feed, so an ANSI caller also gets
    // the clear and the cursor home; a CP437 terminal still takes the form feed.
    if (s.BaudRate != 1) SendRemote(door, s.GraphicsMode == 1 ? "\f\x1b[2J\x1b[H" : "\f");
    DrawStatusLine(door);
}

void GotoXY(Door& door, float row, float column) {
    if (door.Session.GraphicsMode != 1) return;
    const std::string sequence =
        "\x1b[" + std::to_string(RoundToInt(row)) + ";" + std::to_string(RoundToInt(column)) + "f";
    // Only the local side is limited to row 23 and column 80; for row 25 the caller's sequence
    // still says 25.
    LocalLocate(door, std::min(row, 23.0f), std::min(column, 80.0f));
    if (door.Session.BaudRate != 1) SendRemote(door, sequence);
}

void EraseLine(Door& door) {
    RubOutTimes(door, LocalColumn(door) - 1);
}

void EraseToColumn(Door& door, float column) {
    RubOutTimes(door, LocalColumn(door) - RoundToInt(column));
}

void Beep(Door& door) {
    if (door.Session.PageBell == -1) door.Screen.ScrWrite(door.Session.LocalWindow, "\a");
    SendRemote(door, "\a");
}

}  // namespace kit
