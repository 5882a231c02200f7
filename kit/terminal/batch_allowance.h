#pragma once
// How much text goes to the caller in one go when many lines are shown
// together. While the transmit ring still holds bytes, no more than it has
// room for, so that a slow line holds no more than before a key is seen.
// While the line takes every batch at once, each may be twice the last, up
// to 128 KB; one it takes only in part halves the next.

#include <cstddef>

#include "kit/drivers/com_ring.h"
#include "kit/session/door.h"

namespace kit {

class BatchAllowance {
public:
    // The most any batch may hold.
    static constexpr std::size_t kLargest = 128 << 10;

    // The most the next batch may hold.
    std::size_t Most(Door& door) const;
    // After a batch that was allowed `most` bytes has gone to the line.
    void Shown(Door& door, std::size_t most);

private:
    std::size_t allowance_ = kComRingSize;
};

}  // namespace kit
