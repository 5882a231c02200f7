#pragma once
// A drop file of named values (DOORDROP.INI): KEY=value lines, read as bytes.
// A line ends at LF (a CR before it is not part of it) and a Ctrl-Z ends the
// file. The value is everything after the first "=" to the line end, with
// the blanks around key and value taken off; no quotes, no escapes. Blank
// lines, [section] headers, comments (";" or "#" first), lines without "="
// and lines longer than the format allows count for nothing, and of two
// lines with one key the first wins.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

class NamedValues {
public:
    explicit NamedValues(std::string_view text);

    // The value of the key (compared exactly: producers write capitals), or
    // nothing when no line gives it.
    std::optional<std::string> Value(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

// The longest line the format allows, its line end not counted.
inline constexpr std::size_t kNamedValueLineMost = 255;

}  // namespace kit
