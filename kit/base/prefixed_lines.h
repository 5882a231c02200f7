#pragma once
// Lines with the same bytes before each of them, as a pager sends its
// colour before every line of a file: a whole batch of lines in one pass.
// A line ends just after a CR LF (the last may end without one), and the
// local screen and DoorPrintLines find line ends the same way.

#include <cstddef>
#include <string_view>

namespace kit {

// Where the line from `at` ends: just past its CR LF, or at the text's end.
std::size_t PastLineEnd(std::string_view lines, std::size_t at);

// The lines of the text.
std::size_t CountLines(std::string_view lines);

// The most PrefixLines writes for a text of `size` bytes: every line may be
// as short as its CR LF.
constexpr std::size_t MostPrefixed(std::size_t size, std::size_t prefixSize) {
    return size + (size / 2 + 1) * prefixSize;
}

struct Prefixed {
    std::size_t Bytes = 0;  // written
    std::size_t Lines = 0;
};

// The text with `prefix` before every line, into `out`, which has room for
// MostPrefixed(lines.size(), prefix.size()) bytes.
Prefixed PrefixLines(std::string_view lines, std::string_view prefix, char* out);

}  // namespace kit
