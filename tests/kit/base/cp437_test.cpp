/*
 * Checks the conversions between CP437 bytes and Unicode in both directions, and the UTF-8 form
 * appended to a string.
 */
#include "kit/base/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace kit {
namespace {

TEST(Cp437, ShowsTheCodePageCharacters) {
    const struct {
        int byte;
        char32_t shown;
    } cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x0D, U'\u266A'}, {0x1F, U'\u25BC'},
        {'A', U'A'},       {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xB0, U'\u2591'},
        {0xCD, U'\u2550'}, {0xD5, U'\u2552'}, {0xE9, U'\u0398'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp437ToUnicode(c.byte), c.shown) << c.byte;
}

TEST(Cp437, EveryByteComesBackFromItsCharacter) {
    std::set<char32_t> seen;
    // Starts at 1 because byte 0 shows as a space, just as 0x20 does, and would fail the
    // uniqueness check.
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t shown = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(seen.insert(shown).second) << "two bytes show as one character: " << byte;
        // The way back is checked here for the control and high bytes; the next test samples plain
        // ASCII.
        if (byte < 0x20 || byte >= 0x7F) {
            EXPECT_EQ(UnicodeToCp437(shown), byte) << byte;
        }
    }
}

TEST(Cp437, TakesAsciiAsItselfAndRefusesWhatItLacks) {
    EXPECT_EQ(UnicodeToCp437(U'A'), 'A');
    // The control character maps to byte 13 as itself, and so does U+266A, the note that byte 13
    // shows as.
    EXPECT_EQ(UnicodeToCp437(U'\r'), '\r');
    EXPECT_EQ(UnicodeToCp437(U'\u00E9'), 0x82);
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);
    EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), std::nullopt);
}

TEST(Cp437, AppendsTheUtf8OfAByte) {
    const struct {
        int byte;
        const char* utf8;
    } cases[] = {
        {'A', "A"},         {0x82, "\xC3\xA9"},     {0xCD, "\xE2\x95\x90"},
        {0xE9, "\xCE\x98"}, {0x01, "\xE2\x98\xBA"},
    };
    for (const auto& c : cases) {
        // Starts non-empty to prove that the bytes are appended and do not replace the text.
        std::string out = "x";
        AppendCp437AsUtf8(out, static_cast<std::uint8_t>(c.byte));
        EXPECT_EQ(out, std::string("x") + c.utf8) << c.byte;
    }
}

}  // namespace
}  // namespace kit
