#pragma once
// The line slots of one contribution, emptied at every pass of the menu.

#include <array>
#include <string>

namespace yl {

inline constexpr int kContributionLines = 12;
// A line holds 70 characters; the 71st makes it wrap.
inline constexpr std::size_t kLineWidth = 70;

struct Contribution {
    // Slots 1 to 12 hold what the caller types; slot 13 only catches the
    // text a wrap on line 12 carries off, and is never saved.
    std::array<std::string, kContributionLines + 1> Slots;
    bool Aborted = false;

    std::string& Slot(int n) { return Slots[static_cast<std::size_t>(n - 1)]; }
    const std::string& Slot(int n) const { return Slots[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace yl
