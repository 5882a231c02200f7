#pragma once
// Small text helpers over CP437 byte strings.

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The text without leading and trailing blanks.
std::string TrimText(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
// The text with characters `from` to `to` (1-based, inclusive) removed.
std::string DeleteRange(std::string_view text, int from, int to);
// Only the letters a-z and A-Z change case; bytes 128-255 stay as they are.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// The part before the first blank, or the whole text when it has none.
std::string FirstWord(std::string_view text);
bool Contains(std::string_view text, std::string_view part);
// True for a byte that is a character of its own on every terminal: not a
// control byte (below 32), DEL (127) or 155, which some terminals take as the
// start of a control sequence. Only such bytes go into text a caller types
// for others to read.
bool IsTextCharacter(char c);
bool EndsWith(std::string_view text, std::string_view tail);
// The lines of a text: a line ends at LF and a CR before the LF is not part
// of it; a last line without a line end still counts.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace kit
