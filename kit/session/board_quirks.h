#pragma once
// What some boards write differently from a drop file's usual layout, known
// by the name the board gives itself in the file (DOOR32.SYS line 4). Each
// board's ways are a row of data; the readers ask, and never name a board.

#include <string_view>

namespace kit {

struct BoardQuirks {
    // The board's name as its files give it, matched at the start of the
    // line in any letter case ("WWIV" matches "WWIV 5.9.0.3857").
    std::string_view Name;
    // DOOR32.SYS line 9 holds the seconds left, not the minutes.
    bool Door32TimeInSeconds = false;
};

// The quirks of the board the text names; none (an empty Name) for a board
// that writes the files as they are laid out.
BoardQuirks BoardQuirksOf(std::string_view software);

}  // namespace kit
