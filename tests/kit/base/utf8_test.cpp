/*
 * Feeds byte strings to DecodeUtf8 and checks its status, code point and length, then sends code
 * points through AppendUtf8 and back. Input that stops inside a character must be told apart from
 * input no further byte could mend.
 */
#include "kit/base/utf8.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(Utf8, DecodesTheCharacterAtTheStart) {
    const struct {
        std::string_view bytes;
        Utf8Status status;
        char32_t codePoint;
        // Bytes the first character takes, not the size of the input: "\xC3\xA9x" holds three
        // bytes and gives 2.
        std::size_t length;
    } cases[] = {
        {"Ab", Utf8Status::Complete, U'A', 1},
        {"\xC3\xA9x", Utf8Status::Complete, U'\u00E9', 2},
        {"\xE2\x95\x90", Utf8Status::Complete, U'\u2550', 3},
        {"\xF0\x9F\x98\x80", Utf8Status::Complete, U'\U0001F600', 4},
        {"\xC3", Utf8Status::Incomplete, 0, 0},
        {"\xE2\x95", Utf8Status::Incomplete, 0, 0},
        {"\x80", Utf8Status::Invalid, 0, 0},
        {"\xC3x", Utf8Status::Invalid, 0, 0},
        {"\xC0\x80", Utf8Status::Invalid, 0, 0},      // overlong
        {"\xED\xA0\x80", Utf8Status::Invalid, 0, 0},  // surrogate
        {"\xF8\x88\x80\x80\x80", Utf8Status::Invalid, 0, 0},
    };
    for (const auto& c : cases) {
        const Utf8Char decoded = DecodeUtf8(c.bytes);
        EXPECT_EQ(decoded.Status, c.status) << c.bytes;
        // Without a complete character the table's zeros only fill the row and are not compared.
        if (c.status != Utf8Status::Complete) continue;
        EXPECT_EQ(decoded.CodePoint, c.codePoint) << c.bytes;
        EXPECT_EQ(decoded.Length, c.length) << c.bytes;
    }
}

// The values sit at the edges of the encoded lengths: 0x7F takes one byte, 0x80 and 0x7FF two,
// 0x800 three, 0x10000 four.
TEST(Utf8, EncodesWhatItDecodes) {
    for (char32_t cp :
         {U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string bytes;
        AppendUtf8(bytes, cp);
        const Utf8Char decoded = DecodeUtf8(bytes);
        EXPECT_EQ(decoded.Status, Utf8Status::Complete)
            << std::hex << static_cast<std::uint32_t>(cp);
        EXPECT_EQ(decoded.CodePoint, cp);
        EXPECT_EQ(decoded.Length, bytes.size());
    }
}

}  // namespace
}  // namespace kit
