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

// Counts the passing bytes of many masks: each lane keeps its own count,
// gathered before it can overflow.
class LaneCounter {
public:
    void Add(Mask mask) {
        counts_ -= Lanes(mask);
        if (++added_ == 255) Gather();
    }
    std::size_t Total() {
        Gather();
        return total_;
    }

private:
    void Gather() {
        for (std::size_t lane = 0; lane < kWidth; ++lane)
            total_ += counts_[lane];
        counts_ = Lanes{};
        added_ = 0;
    }
    Lanes counts_{};
    int added_ = 0;
    std::size_t total_ = 0;
};

}  // namespace kit::lanes
