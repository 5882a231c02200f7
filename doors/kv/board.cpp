/*
 * Keeps the pegs and holes in a 7 by 7 grid while callers speak in screen positions. CellOf does
 * the translation for both At and Set, and OnCross decides which cells are holes at all. A new
 * Board has empty holes only; ResetBoard sets the pegs for a game.
 */
#include "doors/kv/board.h"

#include <optional>

namespace kv {
namespace {

struct GridCell {
    int Row;
    int Column;
};

// The three middle rows and three middle columns hold 21 cells each and share 9, which gives 21 +
// 21 - 9 = 33 holes.
bool OnCross(int gridRow, int gridColumn) {
    const auto middle = [](int i) { return i >= 2 && i <= 4; };
    return middle(gridRow) || middle(gridColumn);
}

// The grid cell (0-based) behind a screen position, when it is one.
std::optional<GridCell> CellOf(Hole hole) {
    // The centre, row 10 column 40, gives offsets 6 and 12 and so cell 3, 3. Row 5 gives offset 1,
    // which lies between two rows and is no cell. Negative offsets need their own test, since -2 %
    // 2 is also 0 and would lead to index -1.
    const int row = hole.Row - kFirstRow, column = hole.Column - kFirstColumn;
    if (row < 0 || column < 0 || row % kRowStep != 0 || column % kColumnStep != 0) {
        return std::nullopt;
    }
    const GridCell cell{row / kRowStep, column / kColumnStep};
    if (cell.Row >= kGridSize || cell.Column >= kGridSize) return std::nullopt;
    return cell;
}

}  // namespace

Board::Board() {
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c)
            cells_[r][c] = OnCross(r, c) ? kEmpty : kNoHole;
    }
}

std::int16_t Board::At(Hole hole) const {
    const auto cell = CellOf(hole);
    return cell ? cells_[cell->Row][cell->Column] : kNoHole;
}

void Board::Set(Hole hole, std::int16_t value) {
    const auto cell = CellOf(hole);
    // Corner cells must stay kNoHole, and ResetBoard relies on it: it sets a peg at all 49
    // positions.
    if (cell && OnCross(cell->Row, cell->Column)) cells_[cell->Row][cell->Column] = value;
}

void ResetBoard(Board& board) {
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            board.Set({kFirstRow + r * kRowStep, kFirstColumn + c * kColumnStep}, kPeg);
        }
    }
    // Must follow the loop, which puts a peg in the centre as well.
    board.Set(kCentre, kEmpty);
}

}  // namespace kv
