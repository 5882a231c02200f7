/*
 * Splits a text drop file into lines once, then answers requests for a line by its number from 1.
 * The numeric readers go through Whole and Number, so a missing line ends up as an empty text or a
 * number read from one.
 */
#include "kit/session/drop_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/base/text.h"
#include "kit/platform/os/files.h"

namespace kit {
namespace {

// Whole returns a reference, so a missing line needs an empty string that outlives the call.
const std::string kNoLine;

// Clamps before converting, as a cast of an out-of-range double is undefined: 40000 becomes 32767
// for 16 bits.
template <typename T>
T Clamped(double value) {
    const double low = std::numeric_limits<T>::min();
    const double high = std::numeric_limits<T>::max();
    return static_cast<T>(RoundToInt(std::clamp(value, low, high)));
}

}  // namespace

DropLines::DropLines(std::string_view text) : lines_(SplitLines(text)) {}

const std::string& DropLines::Whole(std::size_t number) const {
    return number >= 1 && number <= lines_.size() ? lines_[number - 1] : kNoLine;
}

std::string DropLines::Item(std::size_t number) const {
    const std::string text = TrimLeft(Whole(number));
    if (text.empty() || text[0] != '"') return TrimRight(text);
    const std::size_t close = text.find('"', 1);
    // For "AB" in quotes the closing quote is at 3, so 2 characters are kept; without one, the
    // rest of the line is.
    return text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

double DropLines::Number(std::size_t number) const {
    return NumericValue(Whole(number));
}

std::int16_t DropLines::Int16(std::size_t number) const {
    return ToInt16(Number(number));
}

std::int32_t DropLines::Int32(std::size_t number) const {
    return ToInt32(Number(number));
}

std::string_view BytesAfterLines(std::string_view text, std::size_t count) {
    std::size_t start = 0;
    for (std::size_t line = 0; line < count; ++line) {
        const std::size_t end = text.find('\n', start);
        // Fewer line ends than count means nothing follows the counted lines.
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
    return text.substr(start);
}

std::int16_t ToInt16(double value) {
    return Clamped<std::int16_t>(value);
}

std::int32_t ToInt32(double value) {
    return Clamped<std::int32_t>(value);
}

std::string TextLine(const std::string& text) {
    return text + "\r\n";
}

float CharacterValue(std::string_view text, std::size_t index) {
    return index < text.size() ? static_cast<float>(NumericValue(text.substr(index, 1))) : 0;
}

}  // namespace kit
