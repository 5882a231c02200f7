#pragma once
// The walk over a text with in-text codes that everything showing or
// measuring such a text takes: @X colour codes, @Xb, @Xi and @Xn, "@@",
// @-macro tokens, and the plain characters between them.

#include <cstddef>
#include <string_view>

namespace kit {

// One step of the walk: what the code at `at` is and how many characters it
// takes.
struct TextCode {
    enum Kind { Plain, Blink, Swap, Restore, Colour, Nothing, Macro } kind;
    std::size_t length;
};

TextCode CodeAt(std::string_view text, std::size_t at);

}  // namespace kit
