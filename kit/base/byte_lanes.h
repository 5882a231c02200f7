#pragma once
// Eight bytes of text looked at side by side in one 64-bit word, for the
// scans that pass over long runs of screen text. Each test answers a word
// with the top bit of every byte set where that byte passes, exactly: no
// carry runs from one byte into the next.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kit::lanes {

inline constexpr std::uint64_t kOnes = ~std::uint64_t{0} / 255;
inline constexpr std::uint64_t kTops = kOnes * 0x80;

// The eight bytes from `at`, the first in the lowest byte on any machine.
inline std::uint64_t Load(std::string_view text, std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Bytes below 0x80.
constexpr std::uint64_t Ascii(std::uint64_t word) {
    return ~word & kTops;
}

// Bytes whose low seven bits are at least n (n from 1 to 0x80).
constexpr std::uint64_t LowBitsAtLeast(std::uint64_t word, unsigned n) {
    return ((word & ~kTops) + kOnes * (0x80 - n)) & kTops;
}

// Bytes below n (n from 1 to 0x80).
constexpr std::uint64_t Below(std::uint64_t word, unsigned n) {
    return Ascii(word) & ~LowBitsAtLeast(word, n);
}

// Bytes from `low` to `high` (both below 0x80).
constexpr std::uint64_t Within(std::uint64_t word, unsigned low, unsigned high) {
    return Ascii(word) & LowBitsAtLeast(word, low) & ~LowBitsAtLeast(word, high + 1);
}

// Bytes that are zero.
constexpr std::uint64_t Zero(std::uint64_t word) {
    return ~(((word & ~kTops) + ~kTops) | word) & kTops;
}

// Bytes equal to c.
constexpr std::uint64_t Equal(std::uint64_t word, unsigned char c) {
    return Zero(word ^ (kOnes * c));
}

}  // namespace kit::lanes
