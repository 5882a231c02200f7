#pragma once
// What the terminal tests look at: the caller's colour sequences, the picture
// the sysop saw while the door waited, and counts in received bytes.

#include <string>
#include <string_view>

#include "kit/platform/console/screen_image.h"

namespace kit::testing {

// The sequences the caller gets for colours on black.
inline const std::string kGrey = "\x1b[0;37;40m";
inline const std::string kLightBlue = "\x1b[1;34;40m";
inline const std::string kLightGreen = "\x1b[1;32;40m";
inline const std::string kLightCyan = "\x1b[1;36;40m";
inline const std::string kLightRed = "\x1b[1;31;40m";
inline const std::string kLightMagenta = "\x1b[1;35;40m";
inline const std::string kYellow = "\x1b[1;33;40m";
inline const std::string kWhite = "\x1b[1;37;40m";
inline const std::string kCursorLeft = "\x1b[1D";

inline std::string Repeat(std::string_view unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

inline int Count(std::string_view text, std::string_view part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1))
        ++found;
    return found;
}

// Row `row` (1-based) of a picture, trailing blanks kept.
inline std::string ShownRow(const ScreenImage& image, int row, int columns = kScreenColumns) {
    std::string text;
    for (int column = 0; column < columns; ++column)
        text += static_cast<char>(image.At(row - 1, column).Character);
    return text;
}

inline int ShownAttribute(const ScreenImage& image, int row, int column) {
    return image.At(row - 1, column - 1).Attribute;
}

}  // namespace kit::testing
