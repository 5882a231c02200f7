#pragma once
// One of a port's two byte rings: a fixed store of 8192 bytes with a read
// position and a count, filled at the write end and emptied at the read end.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

inline constexpr int kComRingSize = 8192;

class ComRing {
public:
    std::size_t Count() const { return count_; }
    std::size_t Room() const { return bytes_.size() - count_; }
    bool Empty() const { return count_ == 0; }

    // Appends as much of the bytes as there is room for; answers how many.
    std::size_t Put(std::string_view bytes);
    // The waiting bytes from the read position up to the end of the store;
    // fewer than Count() when they wrap.
    std::string_view Front() const;
    // Forgets the first n waiting bytes (at most Count()).
    void Drop(std::size_t n);
    // Removes and answers the first n waiting bytes, or all when fewer wait.
    std::string Take(std::size_t n);
    void Clear() { read_ = count_ = 0; }

private:
    // Left unset: only bytes Put() wrote are ever read, and a store nobody
    // writes into costs the door no pages at start.
    std::array<char, kComRingSize> bytes_;
    std::size_t read_ = 0;
    std::size_t count_ = 0;
};

}  // namespace kit
