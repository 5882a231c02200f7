#pragma once
// The cross-shaped board of 33 holes on a 7 by 7 grid. Holes are addressed
// by the screen row and column where the game draws them, so the cursor and
// the board share one set of coordinates.

#include <array>
#include <cstdint>

namespace kv {

// What a cell of the grid holds.
inline constexpr std::int16_t kNoHole = 0;
inline constexpr std::int16_t kEmpty = 1;
inline constexpr std::int16_t kPeg = -1;

// Screen coordinates of the holes: grid row 1 is screen row 4, each further
// row 2 lower; grid column 1 is screen column 28, each further column 4 on.
inline constexpr int kFirstRow = 4, kRowStep = 2;
inline constexpr int kFirstColumn = 28, kColumnStep = 4;
inline constexpr int kGridSize = 7;

struct Hole {
    int Row = 0;
    int Column = 0;
    bool operator==(const Hole&) const = default;
};

inline constexpr Hole kCentre{10, 40};

class Board {
public:
    Board();

    // kNoHole for positions off the cross or off the grid.
    std::int16_t At(Hole hole) const;
    bool IsHole(Hole hole) const { return At(hole) != kNoHole; }
    bool HasPeg(Hole hole) const { return At(hole) == kPeg; }
    // Changes a hole; positions that are no hole stay as they are.
    void Set(Hole hole, std::int16_t value);

private:
    std::array<std::array<std::int16_t, kGridSize>, kGridSize> cells_{};
};

// Every hole a peg except the empty centre.
void ResetBoard(Board& board);

}  // namespace kv
