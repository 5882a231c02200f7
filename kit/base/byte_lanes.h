#pragma once
// Sixteen bytes of text looked at side by side, for the scans that pass
// over long runs of screen text: comparisons on a `Lanes` value test every
// byte at once and give a mask with all bits of each passing byte set.
// The compiler turns them into the machine's vector instructions where it
// has them.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kit::lanes {

inline constexpr std::size_t kWidth = 16;
using Lanes = unsigned char __attribute__((vector_size(kWidth)));
using Mask = signed char __attribute__((vector_size(kWidth)));  // what comparing Lanes gives

// The sixteen bytes from `at`.
inline Lanes Load(std::string_view text, std::size_t at) {
    Lanes lanes;
    std::memcpy(&lanes, text.data() + at, kWidth);
    return lanes;
}

// True when some byte passed.
inline bool Any(Mask mask) {
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace kit::lanes
