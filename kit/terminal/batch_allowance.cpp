/*
 * Sizes each batch by how full the transmit ring is: Most is asked before the batch, Shown told
 * after it. A local call has no ring to watch and gets kLargest.
 */
#include "kit/terminal/batch_allowance.h"

#include <algorithm>

#include "kit/session/caller_line.h"

namespace kit {
namespace {

std::size_t TransmitRoom(Door& door) {
    if (door.Session.BaudRate == 1) return BatchAllowance::kLargest;
    int sent = 0, waiting = 0;
    door.Com.ComTxCounts(PortNumber(door), sent, waiting);
    return static_cast<std::size_t>(kComRingSize - waiting);
}

}  // namespace

std::size_t BatchAllowance::Most(Door& door) const {
    const std::size_t room = TransmitRoom(door);
    return room == kComRingSize ? allowance_ : room;
}

void BatchAllowance::Shown(Door& door, std::size_t most) {
    // From 96 KB, doubling stops at 128 KB; halving stops at the ring's size.
    allowance_ = TransmitRoom(door) == kComRingSize ? std::min(2 * most, BatchAllowance::kLargest)
                                                    : std::max(most / 2, std::size_t{kComRingSize});
}

}  // namespace kit
