#pragma once
// Lines with the same bytes before each of them, as a pager sends its
// colour before every line of a file: a whole batch of lines in one pass.
// A line ends just after a CR LF; the last may end without one.

#include <cstddef>
#include <string_view>

namespace kit {

// The lines of the text.
std::size_t CountLines(std::string_view lines);

// The text with `prefix` before every line, into `out`, which has room for
// lines.size() + CountLines(lines) * prefix.size() bytes; how many it wrote.
std::size_t PrefixLines(std::string_view lines, std::string_view prefix, char* out);

}  // namespace kit
