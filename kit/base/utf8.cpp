/*
 * Converts between code points and UTF-8 bytes, one character at a time. The decoder looks only at
 * the front of its input and keeps no state between calls, so after an Incomplete answer the
 * caller must pass the same bytes again with more behind them.
 */
#include "kit/base/utf8.h"

#include <cstdint>

namespace kit {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t codePoint) {
    const auto cp = static_cast<std::uint32_t>(codePoint);
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

Utf8Char DecodeUtf8(std::string_view bytes) {
    if (bytes.empty()) return {Utf8Status::Incomplete};
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {Utf8Status::Complete, lead, 1};

    // Length, payload bits of the lead byte, and the smallest code point
    // that needs this length (anything below is an overlong form).
    struct Form {
        unsigned char Mask, Pattern;
        std::size_t Length;
        char32_t Smallest;
    };
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : kForms) {
        if ((lead & f.Mask) == f.Pattern) form = &f;
    }
    // Stray continuation bytes (0x80 to 0xBF) and leads from 0xF8 up match no form.
    if (form == nullptr) return {Utf8Status::Invalid};
    const std::size_t length = form->Length;
    char32_t cp = lead & static_cast<unsigned char>(~form->Mask);

    for (std::size_t i = 1; i < length; ++i) {
        // Tested before the byte is read. A wrong byte that is already there wins over a short
        // input: E2 82 is Incomplete, E2 41 Invalid.
        if (i == bytes.size()) return {Utf8Status::Incomplete};
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte)) return {Utf8Status::Invalid};
        cp = (cp << 6) | (byte & 0x3F);
    }
    // Judged only once all bytes are in: C0 80 yields 0, below 0x80, and is refused here, while C0
    // alone is still Incomplete.
    if (cp < form->Smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {Utf8Status::Invalid};
    }
    return {Utf8Status::Complete, cp, length};
}

}  // namespace kit
