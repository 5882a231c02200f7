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
// Thirty-two bytes, for code built for machines that compare them at once.
using WideLanes = unsigned char __attribute__((vector_size(2 * kWidth)));

// The bytes from `at`, as many as the lanes hold. Wide lanes are never
// passed by value: outside code built for them, that is another ABI.
template <typename Bytes>
[[gnu::always_inline]] inline void LoadInto(Bytes& lanes, std::string_view text, std::size_t at) {
    std::memcpy(&lanes, text.data() + at, sizeof lanes);
}

// True when some byte of a mask passed.
template <typename Passed>
[[gnu::always_inline]] inline bool AnyOf(const Passed& mask) {
    std::uint64_t words[sizeof mask / sizeof(std::uint64_t)];
    std::memcpy(words, &mask, sizeof words);
    std::uint64_t any = 0;
    for (const std::uint64_t word : words)
        any |= word;
    return any != 0;
}

// The sixteen bytes from `at`.
inline Lanes Load(std::string_view text, std::size_t at) {
    Lanes lanes;
    LoadInto(lanes, text, at);
    return lanes;
}

// True when some byte passed.
inline bool Any(Mask mask) {
    return AnyOf(mask);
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
