#pragma once
// Code page 437, the PC's character set, as Unicode: what each byte looks
// like on the screen, and which byte a Unicode character comes back as.

#include <cstdint>
#include <optional>
#include <string>

namespace kit {

// The character a byte shows on the PC screen: 1-31 are the pictures the PC
// gives the control codes (smiley, hearts, arrows ...), 127 the house, 128-255 the accented
// letters, box drawing and symbols; 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t byte);

// Appends the UTF-8 of the character the byte shows.
void AppendCp437AsUtf8(std::string& out, std::uint8_t byte);

// The byte of a Unicode character: ASCII (controls included) as itself, the
// glyphs of 1-31 and 127 and the characters of 128-255 as their bytes;
// nothing for a character the code page lacks.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

}  // namespace kit
