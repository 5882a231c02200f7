#pragma once
// The two ways the game writes its numbers besides plain number text: ranks
// as ordinals and averages in a five-character column.

#include <string>

namespace kv {

// The number text of n with its English suffix: " 1st", " 12th", " 22nd";
// a lone " 0" without one.
std::string OrdinalText(int n);
// At most five characters, cut rather than rounded: 27.5 "27.50",
// 27.333334 "27.33", 684 "684.0", 0 " 0".
std::string FormatAverage(float average);

}  // namespace kv
