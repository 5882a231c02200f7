/*
 * Draws single holes of the board and moves the terminal cursor. The three drawing functions print
 * at the place the cursor already has, so PlaceCursor must come first. They share DrawCell, which
 * sets the background.
 */
#include "doors/kv/cells.h"

#include <string>

#include "kit/terminal/output.h"

namespace kv {
namespace {

constexpr float kBlue = 1, kRed = 4, kBrightWhite = 15;
constexpr const char* kBackOne = "\x1b[1D";

std::string CellText(bool peg) {
    return std::string(1, peg ? kPegCharacter : ' ');
}

void DrawCell(kit::Door& door, float background, const std::string& text) {
    // The colour stays set in the session after the cell is drawn, so later output must choose its
    // own background.
    door.Session.BackColour = background;
    kit::DoorPrint(door, text, 0, 0, kBrightWhite);
}

}  // namespace

void PlaceCursor(kit::Door& door, int row, int column) {
    const std::string sequence = "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "f";
    kit::DoorPrint(door, sequence, 0, 0, 0);
}

void DrawPlainCell(kit::Door& door, bool peg) {
    DrawCell(door, kBlue, CellText(peg));
}

// Printing the character moves the terminal cursor one column on; kBackOne brings it back onto the
// hole.
void DrawCursorCell(kit::Door& door, bool peg) {
    DrawCell(door, kRed, CellText(peg) + kBackOne);
}

void DrawCarriedPeg(kit::Door& door) {
    // Blinking is switched on for this one character, and the reset after it keeps the text that
    // follows from blinking too.
    DrawCell(door, kRed, std::string("\x1b[5m") + kPegCharacter + "\x1b[0m" + kBackOne);
}

}  // namespace kv
