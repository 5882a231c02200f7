/*
 * Runs one game as a loop of reading a key, acting on it and checking whether a jump was made.
 * PlayState carries everything between the steps: the board, the cursor, the peg in hand and the
 * score. The handlers change the board and redraw just the holes affected, so the terminal cursor
 * has to rest on play.Cursor whenever a key is handled. A changed score is the signal that a jump
 * took place, and only then is the board searched for further moves.
 */
#include "doors/kv/game.h"

#include "doors/kv/cells.h"
#include "doors/kv/score_chart.h"
#include "kit/base/number_text.h"
#include "kit/terminal/display_file.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"

namespace kv {
namespace {

// The board starts with 32 pegs and each jump removes one, so these counts leave 3, 2 and 1 pegs.
constexpr int kJumpsToFive = 29, kJumpsToTwentyFive = 30, kLastJump = 31;

// Works in screen coordinates and may give a position off the cross; callers rely on Board
// answering kNoHole there. One row up from {10, 40} is {8, 40}.
Hole Step(Hole from, int rows, int columns) {
    return {from.Row + rows * kRowStep, from.Column + columns * kColumnStep};
}

void PlaceCursorAt(kit::Door& door, Hole hole) {
    PlaceCursor(door, hole.Row, hole.Column);
}

void MoveCursor(kit::Door& door, PlayState& play, int rows, int columns) {
    const Hole target = Step(play.Cursor, rows, columns);
    if (!play.Board.IsHole(target)) return;
    // Drawn where the terminal cursor already rests, so it must come before the cursor is placed
    // on the target. With a peg in hand the origin is empty on the board and is therefore left
    // behind as a blank.
    DrawPlainCell(door, play.Board.HasPeg(play.Cursor));
    play.Cursor = target;
    PlaceCursorAt(door, target);
    if (play.PegInHand) {
        DrawCarriedPeg(door);
    } else {
        DrawCursorCell(door, play.Board.HasPeg(target));
    }
}

void Lift(kit::Door& door, PlayState& play) {
    if (!play.Board.HasPeg(play.Cursor)) return;
    DrawCarriedPeg(door);
    // The origin is kept for both ways the carrying can end: TryJump measures the jump from it and
    // PutBack returns the peg to it. The hole is emptied at once, so the carried peg is not on the
    // board meanwhile.
    play.Origin = play.Cursor;
    play.Board.Set(play.Cursor, kEmpty);
    play.PegInHand = true;
}

void PutBack(kit::Door& door, PlayState& play) {
    if (!play.PegInHand) return;
    // The hole being left is redrawn before the origin gets its peg back, so a cursor still on the
    // origin first draws a blank and then the peg on red.
    DrawPlainCell(door, play.Board.HasPeg(play.Cursor));
    PlaceCursorAt(door, play.Origin);
    DrawCursorCell(door, true);
    play.Cursor = play.Origin;
    play.Board.Set(play.Origin, kPeg);
    play.PegInHand = false;
}

// The hole jumped over when the origin lies two holes from the cursor in one
// line, looked for above, below, left and right in that order.
std::optional<Hole> JumpedHole(Hole origin, Hole cursor) {
    static constexpr int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& [rows, columns] : kDirections) {
        // With the origin at {6, 40} and the cursor at {10, 40}, two steps up match the origin and
        // the hole between is {8, 40}. Diagonals, other distances and the origin itself match
        // nothing.
        if (Step(cursor, 2 * rows, 2 * columns) == origin) return Step(cursor, rows, columns);
    }
    return std::nullopt;
}

void ShowEndMessage(kit::Door& door, int score) {
    // The lowest holes are on screen row 16, so row 19 lies below the cross.
    PlaceCursor(door, 19, 17);
    door.Session.BackColour = 4;
    const std::string text =
        "Your final score is: " + kit::NumberText(score) + ".  Press [Q] to continue.";
    kit::CentreNext(door, text);
    kit::DoorPrint(door, text, 0, 0, 14);
    // The background is session state and would otherwise colour whatever is printed next.
    door.Session.BackColour = 0;
    kit::DoorPrint(door, "", 0, 0, 0);
}

}  // namespace

std::optional<int> ReadGameKey(kit::Door& door, PlayState& play) {
    for (;;) {
        const std::string key = kit::AwaitKey(door, /*localFirst=*/true);
        // Empty results and keys of more than one character are passed over.
        if (key.size() != 1) continue;
        switch (key[0]) {
            case '2':
            case '4':
            case '6':
            case '8':
                return key[0] - '0';
            case 'Q':
            case 'q':
                play.Quit = true;
                return std::nullopt;
            case ' ':
            case '\r':
                // The same key lifts or drops depending on PegInHand, so TryJump is reached from
                // here only while a peg is carried.
                return play.PegInHand ? kKeyDrop : kKeyLift;
            case '\x1b':
                return kKeyPutBack;
            default:
                break;
        }
    }
}

void HandleGameKey(kit::Door& door, PlayState& play) {
    const std::optional<int> code = ReadGameKey(door, play);
    // Tests whether there is a code at all, not its value: kKeyDrop is 0 and must still get
    // through.
    if (!code) return;
    switch (*code) {
        case kKeyUp:
            MoveCursor(door, play, -1, 0);
            break;
        case kKeyDown:
            MoveCursor(door, play, 1, 0);
            break;
        case kKeyLeft:
            MoveCursor(door, play, 0, -1);
            break;
        case kKeyRight:
            MoveCursor(door, play, 0, 1);
            break;
        case kKeyLift:
            Lift(door, play);
            break;
        case kKeyDrop:
            TryJump(door, play);
            break;
        case kKeyPutBack:
            PutBack(door, play);
            break;
        default:
            break;
    }
}

void TryJump(kit::Door& door, PlayState& play) {
    // A refused drop changes nothing, and the peg stays in hand. That includes dropping it on its
    // own origin, which is empty but not two holes away; ESC is the way to put it back there.
    if (play.Board.At(play.Cursor) != kEmpty) return;
    const std::optional<Hole> middle = JumpedHole(play.Origin, play.Cursor);
    if (!middle || !play.Board.HasPeg(*middle)) return;

    play.Board.Set(*middle, kEmpty);
    PlaceCursorAt(door, *middle);
    DrawPlainCell(door, false);
    PlaceCursorAt(door, play.Cursor);
    DrawCursorCell(door, true);
    play.PegInHand = false;
    // The peg must be on the board before CountJump, which looks at the centre to choose the last
    // bonus.
    play.Board.Set(play.Cursor, kPeg);
    CountJump(door, play);
}

void CountJump(kit::Door& door, PlayState& play) {
    const int n = ++play.JumpCount;
    // Starting from 1, the first 28 jumps bring the score to 29, the 29th to 34 and the 30th to
    // 59. The 31st ends the game at 184, or at 684 with the last peg in the centre.
    int gain = 1;
    if (n == kJumpsToFive) gain = 5;
    if (n == kJumpsToTwentyFive) gain = 25;
    if (n == kLastJump) gain = play.Board.HasPeg(kCentre) ? 625 : 125;
    play.Score = static_cast<std::int16_t>(play.Score + gain);
    ShowScoreChart(door, play.Score);
}

bool AnyMoveLeft(const Board& board) {
    static constexpr int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            // Grid indexes become screen coordinates: row 3 and column 3 give {4 + 6, 28 + 12},
            // the centre. The missing corners hold no peg and are skipped, and steps off the grid
            // read as kNoHole, so no bounds check is needed.
            const Hole from{kFirstRow + row * kRowStep, kFirstColumn + column * kColumnStep};
            if (!board.HasPeg(from)) continue;
            for (const auto& [rows, columns] : kDirections) {
                if (board.HasPeg(Step(from, rows, columns)) &&
                    board.At(Step(from, 2 * rows, 2 * columns)) == kEmpty) {
                    return true;
                }
            }
        }
    }
    return false;
}

int PlayGame(kit::Door& door, const std::string& dataDir, const GameOver& over) {
    PlayState play;
    ResetBoard(play.Board);
    std::string picture = dataDir + "kiv.scr";
    kit::DisplayFile(door, picture, 0, 0, 0);
    ShowScoreChart(door, 1);
    PlaceCursorAt(door, kCentre);
    DrawCursorCell(door, false);

    bool told = false;
    // Reached both when no move is left and at Q, so the flag keeps the score from being reported
    // twice. An empty callback is allowed.
    auto tell = [&] {
        if (!told && over) over(play.Score);
        told = true;
    };
    do {
        HandleGameKey(door, play);
        // Each jump adds at least 1, so a difference means a jump and nothing else. No peg is in
        // hand at that moment, so the search for moves sees the full board.
        if (play.Score != play.LastScore) {
            const Hole cursor = play.Cursor;
            play.LastScore = play.Score;
            if (!AnyMoveLeft(play.Board)) {
                tell();
                ShowEndMessage(door, play.Score);
            }
            // The end message moves the terminal cursor away, and the next redraw needs it back on
            // the hole. Play goes on until Q even when no move is left.
            PlaceCursorAt(door, cursor);
        }
    } while (!play.Quit);
    tell();
    return play.Score;
}

}  // namespace kv
