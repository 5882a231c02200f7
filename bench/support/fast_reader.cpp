/*
 * Drains a descriptor into a reused buffer, counting bytes and stamping the time after each
 * successful read. Each chunk is also searched for the end mark, with a short tail carried from
 * one read to the next.
 */
#include "bench/support/fast_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace bench {
namespace {

// True once the mark is in the stream, also where it straddles two reads;
// `tail` keeps the bytes a straddling mark could begin with.
bool MarkArrived(std::string& tail, std::string_view chunk, std::string_view mark) {
    // The longest part of a mark that can be left unfinished: 13 bytes for the 14 of "(Enter =
    // Exit)". The mark must not be empty, which ReadThrough checks before calling.
    const std::size_t keep = mark.size() - 1;
    std::string seam = tail;
    seam.append(chunk.substr(0, std::min(keep, chunk.size())));
    if (seam.find(mark) != std::string::npos || chunk.find(mark) != std::string_view::npos)
        return true;
    if (chunk.size() >= keep) {
        tail.assign(chunk.substr(chunk.size() - keep));
    } else {
        tail.append(chunk);
        // Reads shorter than that add up in the tail, so a mark arriving byte by byte is still
        // found.
        if (tail.size() > keep) tail.erase(0, tail.size() - keep);
    }
    return false;
}

}  // namespace

Transfer ReadThrough(int fd, std::string_view endMark, Until until,
                     kit::testing::milliseconds timeout) {
    const kit::testing::Deadline deadline(timeout);
    std::vector<char> buffer(1 << 16);
    std::string tail;
    Transfer transfer;
    while (!deadline.Passed()) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            transfer.Last = Now();
            if (transfer.Bytes == 0) transfer.First = transfer.Last;
            transfer.Bytes += static_cast<std::size_t>(n);
            const std::string_view chunk(buffer.data(), static_cast<std::size_t>(n));
            // The search stands before the test of `until` so that it runs in both modes.
            if (!endMark.empty() && MarkArrived(tail, chunk, endMark) && until == Until::Mark) {
                transfer.Complete = true;
                return transfer;
            }
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            transfer.Complete = until == Until::End;
            return transfer;
        }
        pollfd entry{fd, POLLIN, 0};
        ::poll(&entry, 1, static_cast<int>(deadline.Remaining().count()));
    }
    // On timeout the count and instants so far are returned, with Complete still false.
    return transfer;
}

}  // namespace bench
