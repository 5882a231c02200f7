/*
 * Sends the kit's local text, colours and cursor moves to whichever window Session.LocalWindow
 * names, so changing that field redirects them all. Colours and positions arrive as floats and are
 * rounded to whole numbers here before they reach the screen.
 */
#include "kit/session/local_output.h"

#include <string>

#include "kit/base/number_text.h"

namespace kit {

namespace {

std::uint8_t AttributeOf(float foreground, float background) {
    return MakeAttribute(RoundToInt(foreground), RoundToInt(background));
}

}  // namespace

void LocalPrint(Door& door, std::string_view text, int lineEnd) {
    door.Screen.ScrWrite(door.Session.LocalWindow, text);
    if (lineEnd == 1) door.Screen.ScrWrite(door.Session.LocalWindow, "\r\n");
}

void LocalPrintLines(Door& door, std::string_view lines, float foreground, float background) {
    door.Screen.ScrWriteLines(door.Session.LocalWindow, lines, AttributeOf(foreground, background));
}

void LocalColour(Door& door, float foreground, float background) {
    door.Screen.ScrSetAttribute(door.Session.LocalWindow, AttributeOf(foreground, background));
}

void LocalLocate(Door& door, float row, float column) {
    door.Screen.ScrLocate(door.Session.LocalWindow, RoundToInt(row), RoundToInt(column));
}

// The gap is counted from the current cursor: at column 15, padding to 20 writes five blanks. At
// or past the column nothing is written, so text already there is never overwritten.
void LocalPadTo(Door& door, float column) {
    const int pad = RoundToInt(column) - LocalColumn(door);
    if (pad > 0) LocalPrint(door, std::string(static_cast<std::size_t>(pad), ' '));
}

int LocalRow(Door& door) {
    int row = 1, column = 1;
    door.Screen.ScrGetCursor(door.Session.LocalWindow, row, column);
    return row;
}

int LocalColumn(Door& door) {
    int row = 1, column = 1;
    door.Screen.ScrGetCursor(door.Session.LocalWindow, row, column);
    return column;
}

// With a terminal this does nothing, so callers print the text locally as well.
void TellUnseenSysop(Door& door, std::string_view text) {
    if (!door.Os.Sysop().HasTerminal()) door.Os.TellOperator(text);
}

}  // namespace kit
