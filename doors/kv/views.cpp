/*
 * Paints two full screens, the caller's own figures and a table of the ten best players, and waits
 * for a key after each. The first shows what is already in `stats`; the second asks for an order,
 * reads that order's players and then the header from the file, and only then draws. Cells are
 * placed by row and column, so the texts and the row numbers have to agree.
 */
#include "doors/kv/views.h"

#include <string>

#include "doors/kv/cells.h"
#include "doors/kv/number_forms.h"
#include "doors/kv/press_any_key.h"
#include "doors/kv/rankings.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"

namespace kv {
namespace {

void PrintAt(kit::Door& door, int row, int column, const std::string& text, float colour,
             float lineEnds = 0) {
    PlaceCursor(door, row, column);
    kit::DoorPrint(door, text, 0, lineEnds, colour);
}

}  // namespace

void ShowMyStats(kit::Door& door, Stats& stats) {
    kit::DoorSession& s = door.Session;
    s.BackColour = 1;
    // Printed between the change of BackColour and the clear, so that the new background is in use
    // when the screen is cleared.
    kit::DoorPrint(door, " ", 0, 0, 1);
    kit::ClearScreen(door);

    const PlayerRecord& me = stats.Caller;
    PrintAt(door, 2, 33, kit::UpperCase(s.UserName), 15);
    PrintAt(door, 4, 25, "Last Played:       " + me.LastPlayed.Text(), 15);
    PrintAt(door, 6, 25, "Played Today:      " + kit::NumberText(me.PlayedToday), 15);
    PrintAt(door, 8, 25, "Played this Month: " + kit::NumberText(me.PlayedMonth), 15);
    PrintAt(door, 10, 25, "Played Total:      " + kit::NumberText(me.PlayedTotal), 15);
    PrintAt(door, 12, 25, "Best Score:        " + kit::NumberText(me.BestScore), 15);
    PrintAt(door, 14, 25, "KIVO this Month:   " + kit::NumberText(me.MonthKivo), 15);
    PrintAt(door, 16, 25, "All-Time KIVO:     " + kit::NumberText(me.AllTimeKivo), 15);
    // Record 1 of the file is the header, so N counts one more than the players: with N at 51 the
    // rank is out of 50.
    PrintAt(door, 18, 25,
            "Your Rank:         " + OrdinalText(stats.Rank) + " of" + kit::NumberText(stats.N - 1),
            15);

    PlaceCursor(door, 22, 1);
    PressAnyKey(door, 11, 1);
}

void ShowHallOfFame(kit::Door& door, Stats& stats) {
    kit::DoorSession& s = door.Session;
    kit::ClearScreen(door);
    // Limits this one prompt to the two choices; AllKeys is put back right after it, or later
    // prompts would inherit the limit.
    s.AllowedKeys = "12";
    kit::DoorGetKey(door, "Rank by (1) This Month or (2) All-time?  ", 0, -1, 10);
    s.AllowedKeys = s.AllKeys;
    // The file's order is the all-time order: Enter and "2" show the same.
    const TopTen top = s.InputLine == "1" ? MonthTopTenOf(stats) : AllTimeTopTen(stats);

    ReadHeader(stats);

    // Cleared only after the reads, which can pause for another node's lock; until then the
    // question stays on the screen.
    kit::ClearScreen(door);
    constexpr const char* kTitle = "*** Kivo Hall of Fame ***";
    kit::CentreNext(door, kTitle);
    kit::DoorPrint(door, kTitle, 0, 0, 11);
    kit::MorePrompt(door, 1);
    kit::DoorPrint(door, RuleLine(), 0, 1, 6);
    const std::string lastMonth = LastMonthLine(stats.Header);
    kit::CentreNext(door, lastMonth);
    kit::DoorPrint(door, lastMonth, 0, 1, 14);
    kit::DoorPrint(door, kHeading1, 0, 1, 2);
    kit::DoorPrint(door, kHeading2, 0, 1, 2);
    kit::DoorPrint(door, RuleLine(), 0, 1, 6);

    // The title, rule, last month's line, two headings and second rule fill rows 1 to 6, so the
    // first player lands on row 7.
    int row = 6;
    for (const PlayerRecord& player : top) {
        // Skipped before the row is counted, so no gap is left: ten players with three not shown
        // fill rows 7 to 13.
        if (!Shown(player)) continue;
        ++row;
        const auto colour = static_cast<float>(RowColour(top, player));
        // The name goes wherever the cursor stands, unlike the other cells; the line end after the
        // last column brings it to the start of the next row.
        kit::DoorPrint(door, player.Name.Text(), 0, 0, colour);
        PrintAt(door, row, 20, player.LastPlayed.Text(), colour);
        PrintAt(door, row, 33, kit::NumberText(player.PlayedMonth), colour);
        PrintAt(door, row, 40, FormatAverage(player.MonthKivo), colour);
        PrintAt(door, row, 49, kit::NumberText(player.BestScore), colour);
        PrintAt(door, row, 61, kit::NumberText(player.PlayedTotal), colour);
        PrintAt(door, row, 70, FormatAverage(player.AllTimeKivo), colour, 1);
    }

    kit::MorePrompt(door, 2);
    PressAnyKey(door, 11, 0);
}

}  // namespace kv
