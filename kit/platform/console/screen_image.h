#pragma once
// The sysop's 80x25 text screen as plain cells, the form in which the screen
// model hands its picture to a console that paints it.

#include <array>
#include <cstdint>

namespace kit {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct ScreenCell {
    std::uint8_t Character = ' ';
    std::uint8_t Attribute = 7;  // PC text attribute: blink<<7 | background<<4 | foreground
    bool operator==(const ScreenCell&) const = default;
};

struct ScreenImage {
    std::array<ScreenCell, kScreenRows * kScreenColumns> Cells{};
    int CursorRow = 0;  // 0-based
    int CursorColumn = 0;
    bool CursorVisible = true;
    unsigned BellCount = 0;  // grows by one for every bell rung on the local screen

    ScreenCell& At(int row, int column) { return Cells[row * kScreenColumns + column]; }
    const ScreenCell& At(int row, int column) const { return Cells[row * kScreenColumns + column]; }
};

}  // namespace kit
