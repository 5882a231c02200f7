/*
 * Copies bytes in and out in contiguous stretches, split where the store ends. The write position
 * is derived from read_ and count_, so a full ring is never mistaken for an empty one.
 */
#include "kit/drivers/com_ring.h"

#include <algorithm>

namespace kit {

std::size_t ComRing::Put(std::string_view bytes) {
    const std::size_t total = std::min(bytes.size(), Room());
    for (std::size_t done = 0; done < total;) {
        const std::size_t write = (read_ + count_) % bytes_.size();
        // With read_ 8000 and count_ 100, write is 8100: 92 bytes fit, the rest start at 0.
        const std::size_t chunk = std::min(total - done, bytes_.size() - write);
        std::copy_n(bytes.data() + done, chunk, bytes_.data() + write);
        done += chunk;
        count_ += chunk;
    }
    return total;
}

std::string_view ComRing::Front() const {
    return {bytes_.data() + read_, std::min(count_, bytes_.size() - read_)};
}

void ComRing::Drop(std::size_t n) {
    n = std::min(n, count_);
    read_ = (read_ + n) % bytes_.size();
    count_ -= n;
}

std::string ComRing::Take(std::size_t n) {
    std::string taken;
    while (taken.size() < n && !Empty()) {
        const std::string_view front = Front().substr(0, n - taken.size());
        taken.append(front);
        Drop(front.size());
    }
    return taken;
}

}  // namespace kit
