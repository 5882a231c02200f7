/*
 * Draws one pass of the menu and returns the key chosen. MenuChoice clears the screen, shows the
 * screen file, adds the count and then asks, in that order, because the count is placed over the
 * picture already drawn. IsSysop picks the screen file, the prompt and the accepted keys alike, so
 * what is offered matches what is taken.
 */
#include "doors/ft/menu.h"

#include "doors/ft/ask.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/terminal/display_file.h"
#include "kit/terminal/output.h"

namespace ft {
namespace {

void ShowScreenFile(kit::Door& door, const FtState& state) {
    std::string screen = DataFile(state, IsSysop(state) ? "fts.scr" : "ft.scr");
    // Set around this one display and put back to 0 afterwards, so that later displays do not
    // inherit it.
    door.Session.NoAbortDisplay = 1;
    kit::DisplayFile(door, screen, 0, 0, 0);
    door.Session.NoAbortDisplay = 0;
}

void ShowCount(kit::Door& door, const FtState& state) {
    const std::string count = kit::NumberText(state.MessageCount);
    if (door.Session.GraphicsMode != 0) {
        // With graphics the count goes to a fixed place in the picture, row 19 column 14; the
        // cursor is then moved down to row 23 so that the prompt does not overwrite the picture.
        PlaceCursor(door, 19, 14);
        kit::DoorPrint(door,
                       "@X79Flitnotes sent since " + state.StartDate + ":  @X7E" + count + "@X0A",
                       0, 0, 12);
        PlaceCursor(door, 23, 1);
    } else {
        kit::DoorPrint(door, "    Flitnotes sent since " + state.StartDate + ":  " + count, 0, 1,
                       14);
    }
}

}  // namespace

std::string MenuChoice(kit::Door& door, const FtState& state) {
    kit::ClearScreen(door);
    ShowScreenFile(door, state);
    ShowCount(door, state);

    const bool sysop = IsSysop(state);
    const std::string prompt =
        std::string("    Selection  ") + (sysop ? "[ @X0E1 2 3 A B @X0A]" : "[ @X0E1 2 3 @X0A]");
    const std::string answer =
        AskKey(door, state, sysop ? "123ABab" : "123", prompt, " (Enter = Exit) ", 10, 10);
    const std::string choice = kit::UpperCase(kit::TrimText(answer));
    // Enter gives an empty answer, which counts as "3"; a sysop's "b" has already become "B".
    return choice.empty() ? "3" : choice;
}

void PlaceCursor(kit::Door& door, int row, int column) {
    kit::DoorPrint(door, "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "f", 0, 0,
                   0);
}

}  // namespace ft
