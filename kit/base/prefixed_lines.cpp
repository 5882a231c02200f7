/*
 * PastLineEnd finds one line end, and PrefixLines steps from end to end with it, copying prefix
 * and line in turn. CountLines reaches the same count without copying, by comparing sixteen bytes
 * at once. To all of them a bare LF is part of the line.
 */
#include "kit/base/prefixed_lines.h"

#include <cstring>

#include "kit/base/byte_lanes.h"

namespace kit {

std::size_t PastLineEnd(std::string_view text, std::size_t at) {
    for (;;) {
        const void* lf = std::memchr(text.data() + at, '\n', text.size() - at);
        if (lf == nullptr) return text.size();
        at = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
        if (at >= 2 && text[at - 2] == '\r') return at;
    }
}

std::size_t CountLines(std::string_view lines) {
    using namespace lanes;
    if (lines.empty()) return 0;
    // The LFs after a CR, sixteen bytes at a time.
    LaneCounter crLfs;
    // Starts at 1 because each LF is matched with the byte before it.
    std::size_t at = 1;
    for (; at + kWidth <= lines.size(); at += kWidth)
        crLfs.Add((Load(lines, at) == '\n') & (Load(lines, at - 1) == '\r'));
    std::size_t ends = crLfs.Total();
    for (; at < lines.size(); ++at)
        ends += lines[at] == '\n' && lines[at - 1] == '\r';
    // "a\r\nb" has one line end and two lines.
    return ends + (lines.ends_with("\r\n") ? 0 : 1);
}

// `out` must not overlap either text, as memcpy requires.
Prefixed PrefixLines(std::string_view lines, std::string_view prefix, char* out) {
    char* to = out;
    std::size_t count = 0;
    for (std::size_t at = 0; at < lines.size(); ++count) {
        const std::size_t end = PastLineEnd(lines, at);
        std::memcpy(to, prefix.data(), prefix.size());
        to += prefix.size();
        std::memcpy(to, lines.data() + at, end - at);
        to += end - at;
        at = end;
    }
    return {static_cast<std::size_t>(to - out), count};
}

}  // namespace kit
