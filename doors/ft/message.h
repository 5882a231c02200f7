#pragma once
// The text of one Flitnote or Headline item as the composer leaves it.

#include <array>
#include <string>

namespace ft {

inline constexpr int kSlotCount = 16;
inline constexpr int kTypedLines = 15;  // slot 16 only takes text a wrap on line 15 carried

struct Message {
    std::array<std::string, kSlotCount> Slots;
    int BoxRows = 10;  // how many slots the box frames: 10 or 16
    bool Abandoned = false;

    // Slots are numbered 1 to 16.
    std::string& Slot(int number) { return Slots[static_cast<std::size_t>(number - 1)]; }
    const std::string& Slot(int number) const {
        return Slots[static_cast<std::size_t>(number - 1)];
    }
};

}  // namespace ft
