#pragma once
// UTF-8, for the edges where CP437 text meets a terminal or a caller that
// speaks Unicode.

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

void AppendUtf8(std::string& out, char32_t codePoint);

enum class Utf8Status { Complete, Incomplete, Invalid };

struct Utf8Char {
    Utf8Status Status = Utf8Status::Invalid;
    char32_t CodePoint = 0;
    std::size_t Length = 0;  // bytes taken by a complete character
};

// The character the bytes start with: complete, the start of one whose other
// bytes have not come yet, or bytes that are no UTF-8 (overlong forms and
// surrogates included).
Utf8Char DecodeUtf8(std::string_view bytes);

}  // namespace kit
