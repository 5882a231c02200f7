#pragma once
// Text drop files as their readers and writers take them. Each line of a
// reader's table comes from its own line of the file, so a comma in a name or
// a conference list shifts nothing. A line ends at LF (a CR before it is not
// part of it), and lines the file lacks read as empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/number_text.h"

namespace kit {

class DropLines {
public:
    explicit DropLines(std::string_view text);

    std::size_t Count() const { return lines_.size(); }
    // Line `number` (from 1) whole: commas and quotes included.
    const std::string& Whole(std::size_t number) const;
    // Line `number` as a text item: leading blanks skipped; an item in double
    // quotes runs to its closing quote, which is dropped; any other item runs
    // to the line end, without its trailing blanks.
    std::string Item(std::size_t number) const;
    // Line `number` as a numeric item: the number at its start, 0 when the
    // line does not start with one.
    double Number(std::size_t number) const;
    float Single(std::size_t number) const { return static_cast<float>(Number(number)); }
    std::int16_t Int16(std::size_t number) const;
    std::int32_t Int32(std::size_t number) const;

private:
    std::vector<std::string> lines_;
};

// The bytes of the text after its first `count` lines, exactly as they
// stand (line ends and all); empty when it has no more.
std::string_view BytesAfterLines(std::string_view text, std::size_t count);

// Whole numbers as the integer fields keep them: rounded, and held within the
// field's range.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

// A number on a line of its own: its text, one blank, CR LF.
template <typename T>
std::string NumberLine(T value) {
    return NumberText(value) + " \r\n";
}
// A text on a line of its own, unchanged, then CR LF.
std::string TextLine(const std::string& text);

// The numeric value of the character at `index` (from 0) of a text, as the
// port digit of "COM2:" is read; 0 when the text is shorter.
float CharacterValue(std::string_view text, std::size_t index);

}  // namespace kit
