/*
 * Helpers that work on single bytes and take no notice of the locale. Those that give text back
 * return new strings, so a result never points into the argument. A blank is the space character
 * alone: tabs are neither trimmed nor taken as the end of a word.
 */
#include "kit/base/text.h"

#include <algorithm>

namespace kit {

std::string TrimLeft(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string TrimRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimText(std::string_view text) {
    return TrimLeft(TrimRight(text));
}

// Positions outside the text are allowed: removing 2 to 3 from "abcde" gives "ade", and a `to`
// past the end removes everything from `from` on.
std::string DeleteRange(std::string_view text, int from, int to) {
    const int length = static_cast<int>(text.size());
    std::string result;
    if (from > 1)
        result.assign(text.substr(0, static_cast<std::size_t>(std::min(from - 1, length))));
    if (to < length) result.append(text.substr(static_cast<std::size_t>(std::max(to, 0))));
    return result;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

// A text that begins with a blank gives an empty word.
std::string FirstWord(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool IsTextCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code != 127 && code != 155;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool ended = end != std::string_view::npos;
        if (!ended) end = text.size();
        std::size_t stop = end;
        // The CR is looked for only within this line, so an empty line never reads the byte before
        // its start. A CR at the very end with no LF after it stays in the text.
        if (ended && stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text.substr(start, stop - start));
        // After a final LF the loop ends without adding an empty line: "a\n\nb\n" gives "a", ""
        // and "b".
        start = end + 1;
    }
    return lines;
}

}  // namespace kit
