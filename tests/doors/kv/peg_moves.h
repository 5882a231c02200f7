#pragma once
// Games of Kivo as keys: jumps by grid row and column, and the cursor keys
// that play them.

#include <string>
#include <vector>

namespace kv::testing {

// A jump by grid row and column (1 to 7), from the peg to the empty hole.
struct Jump {
    int FromRow, FromColumn, ToRow, ToColumn;
};

// The 31 jumps of a game that ends with its last peg in the centre.
inline const std::vector<Jump>& CentreSolution() {
    static const std::vector<Jump> jumps = {
        {2, 4, 4, 4}, {3, 2, 3, 4}, {1, 3, 3, 3}, {1, 5, 1, 3}, {3, 4, 3, 2}, {3, 1, 3, 3},
        {3, 5, 1, 5}, {3, 7, 3, 5}, {4, 3, 2, 3}, {1, 3, 3, 3}, {4, 1, 4, 3}, {4, 3, 2, 3},
        {4, 5, 2, 5}, {1, 5, 3, 5}, {4, 7, 4, 5}, {4, 5, 2, 5}, {6, 3, 4, 3}, {5, 1, 5, 3},
        {5, 3, 3, 3}, {2, 3, 4, 3}, {4, 3, 4, 5}, {5, 5, 3, 5}, {2, 5, 4, 5}, {5, 7, 5, 5},
        {5, 4, 5, 6}, {7, 5, 5, 5}, {4, 5, 6, 5}, {7, 3, 7, 5}, {7, 5, 5, 5}, {5, 6, 5, 4},
        {6, 4, 4, 4},
    };
    return jumps;
}

// The first `count` jumps of the centre solution.
inline std::vector<Jump> FirstJumps(std::size_t count) {
    return {CentreSolution().begin(), CentreSolution().begin() + static_cast<long>(count)};
}

// The keys that walk the cursor (starting on the centre) to each jump's peg,
// lift it with the space bar, walk it to its hole and drop it with Enter.
inline std::string JumpKeys(const std::vector<Jump>& jumps) {
    const auto onCross = [](int row, int column) {
        return (row >= 3 && row <= 5) || (column >= 3 && column <= 5);
    };
    int row = 4, column = 4;
    std::string keys;
    // Row steps while they stay on the cross, else column steps: one of them
    // always does, so the walk never sticks.
    const auto walkTo = [&](int toRow, int toColumn) {
        while (row != toRow || column != toColumn) {
            const int dRow = toRow > row ? 1 : -1, dColumn = toColumn > column ? 1 : -1;
            if (row != toRow && onCross(row + dRow, column)) {
                row += dRow;
                keys += dRow > 0 ? '2' : '8';
            } else {
                column += dColumn;
                keys += dColumn > 0 ? '6' : '4';
            }
        }
    };
    for (const Jump& j : jumps) {
        walkTo(j.FromRow, j.FromColumn);
        keys += ' ';
        walkTo(j.ToRow, j.ToColumn);
        keys += '\r';
    }
    return keys;
}

}  // namespace kv::testing
