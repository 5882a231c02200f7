#pragma once
// The fields of the boards' user files: names and aliases in fixed-width or
// separated fields, as text with no control characters in it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ft {

// True when every byte is one a name may hold: CP437 characters from the
// blank up, but not DEL.
bool IsNameText(std::string_view text);

// The field's text up to the first byte that ends it (NUL for most boards,
// the padding for others), or all of it when none does; nothing when that
// text is no name text, which only a damaged file holds.
std::optional<std::string> FieldText(std::string_view field, char end = '\0');

// The fields of a line between its separators; "a\t\tb" has three.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// The whole unsigned number the text is in the base, nothing else in it;
// nothing for any other text.
std::optional<std::uint32_t> ParseUnsigned(std::string_view text, int base = 10);
// A number a board gives a user: 1 up.
std::optional<int> ParseUserNumber(std::string_view text);

// A little-endian unsigned number of `width` bytes at `offset`.
unsigned LittleEndian(std::string_view bytes, std::size_t offset, std::size_t width);

}  // namespace ft
