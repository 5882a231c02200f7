#pragma once
// Numbers as the doors write them, and the numeric value of a text as they
// read it.

#include <concepts>
#include <string>
#include <string_view>

namespace kit {

// A leading blank for zero and positive values (a minus sign otherwise), then
// the digits: up to 7 significant digits for a single, trailing zeros of the
// fraction removed, no 0 before the point (0.5 gives " .5", 31.5 " 31.5").
// Values too large or too small for that form take the exponent form
// (" 1.234568E+07").
std::string NumberText(float value);
// The same with up to 16 significant digits, for the double fields.
std::string NumberText(double value);
template <std::integral T>
std::string NumberText(T value) {
    return value < 0 ? std::to_string(value) : std::string(" ").append(std::to_string(value));
}

// The number at the start of a text: leading blanks skipped, an optional sign,
// digits with an optional point and exponent; reading stops at the first
// character that is not part of the number, and a text without one gives 0.
// "&H" and "&O" prefixes read hexadecimal and octal as BASIC does.
double NumericValue(std::string_view text);

}  // namespace kit

namespace kit {
// A single rounded to a whole number: to the nearest, a half to the even
// neighbour (so halves do not all drift up); held within int's range.
int RoundToInt(double value);
}  // namespace kit
