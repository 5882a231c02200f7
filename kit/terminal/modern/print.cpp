/*
 * Prints text in a paint along two paths. A door's own text goes through DoorPrint, while a
 * Literal goes straight to the caller's line and the local screen, so its "@" characters stay
 * text. Both paths select the paint first, and line ends go through MorePrompt.
 */
#include "kit/terminal/modern/print.h"

#include "kit/session/caller_line.h"
#include "kit/session/local_output.h"
#include "kit/session/status_line.h"
#include "kit/terminal/colour.h"
#include "kit/terminal/output.h"
#include "kit/terminal/time_check.h"

namespace kit {

void Print(Door& door, std::string_view text, Paint paint) {
    UsePaint(door, paint);
    DoorPrint(door, text, 0, 0, kNoColourChange);
}

void Print(Door& door, const Literal& text, Paint paint) {
    DoorSession& s = door.Session;
    UsePaint(door, paint);
    std::string shown = text.Text();
    ApplyCentring(door, shown);
    CheckTimeBeforeText(door);
    DrawStatusLine(door);
    SendRemote(door, shown);
    // Any RemoteOnly other than 0 keeps the text off the local screen.
    if (s.RemoteOnly == 0) LocalPrint(door, shown);
}

void PrintLine(Door& door, std::string_view text, Paint paint) {
    Print(door, text, paint);
    NewLines(door);
}

void PrintLine(Door& door, const Literal& text, Paint paint) {
    Print(door, text, paint);
    NewLines(door);
}

void NewLines(Door& door, int count) {
    MorePrompt(door, static_cast<float>(count));
}

}  // namespace kit
