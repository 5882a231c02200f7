#pragma once
// Room for a text being put together, kept from one use to the next: it
// is only ever grown and never filled in beforehand, so that a large text
// made again and again costs neither the allocator nor the first touch of
// fresh pages each time.

#include <algorithm>
#include <cstddef>
#include <memory>

namespace kit {

class ScratchBytes {
public:
    // Room for at least `size` bytes; what it held before is gone.
    char* Room(std::size_t size) {
        if (size > capacity_) {
            // Texts of about one size come again and again, and a few
            // pages more are cheaper than moving to fresh ones.
            capacity_ = std::max({size, 2 * capacity_, kFirstRoom});
            bytes_ = std::make_unique_for_overwrite<char[]>(capacity_);
        }
        return bytes_.get();
    }

private:
    static constexpr std::size_t kFirstRoom = 1 << 20;
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
};

}  // namespace kit
