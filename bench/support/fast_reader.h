#pragma once
// The caller's side of a transfer, reading as fast as it can and keeping
// nothing but the count, the instants of the first and the last byte, and
// the last few bytes to find where the transfer ends.

#include <cstddef>
#include <string_view>

#include "bench/support/timing.h"
#include "tests/support/deadline.h"

namespace bench {

struct Transfer {
    std::size_t Bytes = 0;
    Instant First{};
    Instant Last{};
    bool Complete = false;  // the end mark came (or the end of the stream)

    double MegabytesPerSecond(std::size_t payload) const {
        const double seconds = Seconds(First, Last);
        return seconds > 0 ? static_cast<double>(payload) / 1e6 / seconds : 0;
    }
};

// Where a transfer ends: at the mark, or where the other side closes.
enum class Until { Mark, End };

// Reads the non-blocking descriptor until `endMark` has arrived, or with
// Until::End until the other side closes, looking for the mark all the same
// so that a reference costs its reader as much as the door does; gives up
// after the timeout.
Transfer ReadThrough(int fd, std::string_view endMark, Until until,
                     kit::testing::milliseconds timeout);

}  // namespace bench
