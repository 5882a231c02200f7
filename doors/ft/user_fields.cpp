/*
 * Turns the raw bytes of user files into checked text and numbers. Text or numbers that do not
 * pass come back as an empty optional, so a reader can pass over one damaged record and go on.
 */
#include "doors/ft/user_fields.h"

#include <charconv>
#include <climits>

namespace ft {

bool IsNameText(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 128 up would be negative and fail the test against 32
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) return false;
    }
    return true;
}

std::optional<std::string> FieldText(std::string_view field, char end) {
    const std::string_view text = field.substr(0, field.find(end));
    if (!IsNameText(text)) return std::nullopt;
    return std::string(text);
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // With no separator left, the count is larger than what remains and substr stops at the
        // end of the text. Empty text thus gives one empty field.
        fields.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

std::optional<std::uint32_t> ParseUnsigned(std::string_view text, int base) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value, base);
    // Parsing stops at the first character that is no digit, so "12x" ends early and is refused;
    // 4294967296 is refused as out of range.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<int> ParseUserNumber(std::string_view text) {
    const std::optional<std::uint32_t> value = ParseUnsigned(text);
    if (!value || *value == 0 || *value > static_cast<std::uint32_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(*value);
}

unsigned LittleEndian(std::string_view bytes, std::size_t offset, std::size_t width) {
    unsigned value = 0;
    // Goes from the highest byte down: bytes 34 12 (hexadecimal) give 0x12, then 0x1234. The
    // caller must keep offset plus width within the bytes.
    for (std::size_t i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

}  // namespace ft
