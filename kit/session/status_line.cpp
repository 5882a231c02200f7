/*
 * Draws the sysop's two status rows in window 2, then goes back to window 1 with the cursor where
 * it was. DrawStatusLine first finds out whether a redraw would change anything: the session
 * fields and the clock's minute must equal those kept in door.StatusShown, and the two screen rows
 * must still hold the cells kept there. If so, it only moves the cursor; if not, DrawRows prints
 * both rows and the memo is refilled from the session and the screen.
 */
#include "kit/session/status_line.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

#include "kit/base/number_text.h"
#include "kit/session/local_output.h"
#include "kit/session/session_time.h"

namespace kit {
namespace {

constexpr int kBlack = 0, kBlue = 1, kRed = 4, kWhite = 7, kYellow = 14;
// White (7) plus the 16 that asks for blinking, as SetColour adds it.
constexpr int kBlinkingWhite = 23;

std::string Digits(float value) {
    return std::to_string(RoundToInt(value));
}

constexpr std::int64_t kMsPerMinute = 60'000;
constexpr int kStatusRow = 23;  // 0-based, and the one below it

// Compared on every line a door shows: as bytes, not cell by cell.
static_assert(std::has_unique_object_representations_v<ScreenCell>);
bool SameRows(const StatusMemo& memo, const LocalScreen& screen) {
    for (int row = 0; row < 2; ++row) {
        if (std::memcmp(&memo.Rows[static_cast<std::size_t>(row * kScreenColumns)],
                        screen.RowCells(kStatusRow + row),
                        sizeof(ScreenCell) * kScreenColumns) != 0) {
            return false;
        }
    }
    return true;
}

void KeepRows(StatusMemo& memo, const LocalScreen& screen) {
    for (int row = 0; row < 2; ++row) {
        std::copy_n(screen.RowCells(kStatusRow + row), kScreenColumns,
                    &memo.Rows[static_cast<std::size_t>(row * kScreenColumns)]);
    }
}

// Everything the rows show, in one order for the memo and the session.
auto Shown(StatusMemo& m) {
    // Both overloads must name the same fields in the same order, as the tuples are compared and
    // assigned place by place. A field newly drawn by DrawRows belongs in both and in StatusMemo,
    // or its change alone would not bring a redraw.
    return std::tie(m.BaudRate, m.NodeNumber, m.NetworkMode, m.PrinterOn, m.PageBell, m.CallerAlarm,
                    m.GraphicsMode, m.MinutesLeft, m.SysopExitAfter, m.SysopNext, m.UserName,
                    m.DoorName, m.DoorVersion, m.LogonTime, m.Minute);
}
// The tuple holds references, so `minute` must outlive it.
auto Shown(const DoorSession& s, const std::int64_t& minute) {
    return std::tie(s.BaudRate, s.NodeNumber, s.NetworkMode, s.PrinterOn, s.PageBell, s.CallerAlarm,
                    s.GraphicsMode, s.MinutesLeft, s.SysopExitAfter, s.SysopNext, s.UserName,
                    s.DoorName, s.DoorVersion, s.LogonTime, minute);
}

// The two rows, drawn in window 2 (the current window).
void DrawRows(Door& door) {
    DoorSession& s = door.Session;

    const std::string rate = s.BaudRate == 1 ? "Local" : std::to_string(s.BaudRate);
    std::string node = Digits(s.NodeNumber);
    // A one-digit node is padded to fill columns 1 and 2: 5 becomes "5 ".
    if (node.size() == 1) node += ' ';

    LocalLocate(door, 24, 1);
    if (s.NetworkMode == 1) {
        LocalColour(door, kYellow, kRed);
        LocalPrint(door, node);
    } else {
        LocalColour(door, kBlack, kWhite);
        LocalPrint(door, "  ");
    }

    LocalLocate(door, 24, 3);
    LocalColour(door, kBlack, kWhite);
    LocalPrint(door, " (" + rate + ") " + s.UserName);

    LocalPadTo(door, 40);
    std::string toggles = "(";
    if (s.PrinterOn == -1) toggles += 'P';
    if (s.PageBell == -1) toggles += 'B';
    if (s.CallerAlarm == -1) toggles += 'A';
    LocalPrint(door, toggles + ")");

    LocalPadTo(door, 46);
    const char* graphics = s.GraphicsMode == 2 ? "AVT" : s.GraphicsMode == 1 ? "GR" : "NGR";
    LocalPrint(door, std::string("(") + graphics + ")");

    LocalPadTo(door, 62);
    LocalPrint(door, "Timeleft : " + NumberText(s.MinutesLeft));
    LocalPadTo(door, 80);

    LocalLocate(door, 25, 1);
    LocalColour(door, kBlue, kWhite);
    LocalPrint(door, " Gatewright 4.0B");
    LocalColour(door, kBlack, kWhite);
    const std::string title = s.DoorName + " " + s.DoorVersion;
    // A title of 20 characters gets (48 - 20) / 2 = 14 blanks before it; one longer than 48 gets
    // none.
    const int centring = (48 - static_cast<int>(title.size())) / 2;
    LocalPrint(door,
               std::string(static_cast<std::size_t>(centring > 0 ? centring : 0), ' ') + title);

    LocalPadTo(door, 68);
    LocalPrint(door, s.LogonTime);

    LocalColour(door, kBlinkingWhite, kBlack);
    if (s.SysopExitAfter == -1) LocalPrint(door, "X");
    if (s.SysopNext == -1) LocalPrint(door, "N");
    LocalColour(door, kBlack, kWhite);
    // The blank stands in for a flag, so the clock starts in the same column with no flag as with
    // one; with both it starts one further right.
    if (s.SysopExitAfter == 0 && s.SysopNext == 0) LocalPrint(door, " ");

    LocalPrint(door, ClockHourMinute(door));
    LocalPadTo(door, 80);
}

}  // namespace

void DrawStatusLine(Door& door) {
    DoorSession& s = door.Session;

    const int row = LocalRow(door);
    const int column = LocalColumn(door);
    door.Screen.HideCursor();
    s.LocalWindow = 2;

    // The clock shows hours and minutes: its minute count is what changes them.
    const std::int64_t minute = door.Os.Time().NowMs() / kMsPerMinute;
    StatusMemo& memo = door.StatusShown;
    // The cells are compared too, since equal fields would not reveal that other output had
    // overwritten the rows.
    if (memo.Drawn && SameRows(memo, door.Screen) && Shown(memo) == Shown(s, minute)) {
        LocalLocate(door, memo.Row, memo.Column);
    } else {
        DrawRows(door);
        Shown(memo) = Shown(s, minute);
        // Copies what the screen now holds, so it must come after DrawRows.
        KeepRows(memo, door.Screen);
        memo.Row = LocalRow(door);
        memo.Column = LocalColumn(door);
        memo.Drawn = true;
    }

    door.Screen.ShowCursor();
    LocalColour(door, s.InputColour, s.BackColour);
    s.LocalWindow = 1;
    LocalLocate(door, row, column);
}

}  // namespace kit
