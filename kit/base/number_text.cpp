/*
 * NumberText passes each floating value to Signed, which settles NaN, infinity and the sign, and
 * then to Magnitude, which lays out the digits. NumericValue goes the other way: it copies the
 * part of a text that belongs to a number and leaves the conversion to strtod. RoundToInt stands
 * apart from both and keeps no more than the whole number.
 */
#include "kit/base/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kit {
namespace {

// Digits of |value| rounded to `significant` digits, in plain or exponent
// form, without the sign and without a 0 before the point.
std::string Magnitude(double value, int significant) {
    if (value == 0) return "0";
    char buffer[64];
    // One digit stands before the point, so a precision of significant - 1 gives `significant`
    // digits in all. The exponent is read back from this text because rounding can carry into the
    // next power of ten.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    // buffer: d.ddddde[+-]XX
    std::string text(buffer);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    // 31.5 as a single arrives as 3.150000e+01 and leaves the digits 315 with exponent 1.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Plain form while every digit, leading zeros of a fraction included,
    // fits in the significant digits.
    const int width = static_cast<int>(digits.size());
    // With 7 digits, .0012 has width 2 and exponent -3 and needs 4 places, so it stays plain;
    // .001234567 would need 9 and takes the exponent form.
    const bool plain =
        exponent < significant && (exponent >= 0 || width - exponent - 1 <= significant);
    if (plain && exponent >= 0) {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        // The zeros trimmed above are put back where they stand before the point: 1000000 is the
        // digit 1 with exponent 6.
        if (digits.size() <= intDigits) return digits + std::string(intDigits - digits.size(), '0');
        return digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    }
    if (plain)
        return std::string(".").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);

    std::string result = digits.substr(0, 1);
    if (digits.size() > 1) result.append(".").append(digits, 1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "%c%+03d", significant > 7 ? 'D' : 'E',
                  exponent);
    return result + exponentText;
}

// An overflowed value is written as the largest the type holds, so that the
// text still reads back as a number.
template <typename T>
std::string Signed(T value, int significant) {
    if (std::isnan(value)) return " 0";
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<T>::max(), value);
    // Negative zero is not below 0, so it too is written as " 0".
    return std::string(value < 0 ? "-" : " ").append(Magnitude(std::fabs(value), significant));
}

}  // namespace

std::string NumberText(float value) {
    return Signed(value, 7);
}
std::string NumberText(double value) {
    return Signed(value, 16);
}

double NumericValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i + 1 < text.size() && text[i] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base != 0) {
            // Gathered in a double, so "&HFFFF" is 65535 and does not wrap to a negative number.
            // The 99 below is no digit in either base and ends the loop; a prefix without digits
            // gives 0.
            double value = 0;
            for (i += 2; i < text.size(); ++i) {
                const int c = std::toupper(static_cast<unsigned char>(text[i]));
                const int digit = std::isdigit(c)          ? c - '0'
                                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                           : 99;
                if (digit >= base) break;
                value = value * base + digit;
            }
            return value;
        }
    }
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            number += text[i++];
            digits = true;
        }
    }
    // A sign or a point with no digit on either side of it is no number.
    if (!digits) return 0;
    // D marks the exponent of a double and is handed to strtod as e: "1.5D+02" gives 150. An
    // exponent mark without digits is left out, so "12E" is 12.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
        const std::size_t start = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            exponent += text[j++];
        if (j > start) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace kit

namespace kit {
int RoundToInt(double value) {
    // A value beyond int's range is held at its edge rather than overflowing,
    // as the integer fields hold theirs.
    if (std::isnan(value)) return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is checked before the
    // cast, since converting a double that int cannot hold is undefined.
    const double rounded = std::nearbyint(value);
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}
}  // namespace kit
