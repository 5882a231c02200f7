#pragma once
// Prompted input and special ways of printing.

#include <string>
#include <string_view>
#include <vector>

#include "kit/session/door.h"

namespace kit {

// Prompt and hint, then a field of `width` blanks in brackets (ANSI) or
// " ? " (plain), then at most `width` characters read into InputLine.
void PromptField(Door& door, std::string_view prompt, std::string_view hint, float hintColour,
                 float width, float promptColour);
// A dash ruler as long as the answer may be, standing over the answer's
// columns, then the prompt and at most `width` characters into InputLine.
void PromptRuler(Door& door, std::string_view prompt, float width, float rulerColour,
                 float promptColour);
// Centring, the text with its codes, line ends; no colour, time check or bell.
void PrintPlain(Door& door, std::string_view text, float lineEnds);
// The text one character at a time, coloured by character class.
void PrintAutoColour(Door& door, std::string_view text, float baseColour, float lineEnds);
// `count` lines, each with a line end, until the caller presses an abort key.
void PrintList(Door& door, const std::vector<std::string>& lines, float centre, float count);
// The text one character at a time in cycling colours.
void PrintRainbow(Door& door, std::string_view text, float bell, float lineEnds, float startColour);
// One key from either side without waiting; also left in InputLine.
std::string PollKey(Door& door);

}  // namespace kit
