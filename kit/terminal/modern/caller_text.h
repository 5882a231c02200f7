#pragma once
// What a caller typed, made fit for others to see. Show it through a
// Literal once it is safe; store it stripped when a screen that reads codes
// will show it (a display file, a bulletin).

#include <string>
#include <string_view>

namespace kit {

// The text without control characters and the terminal sequences they start
// (ESC [ 2 J, a bell, a line end): nothing in it can move, clear or colour
// anyone's screen. "@" and every other character stay as typed.
std::string SafeToShow(std::string_view typed);

// SafeToShow, and without the @X colour codes and the @-macros (@CLS@,
// @USER@) that a screen showing it with codes would act on, wherever they
// stand. What is left does nothing wherever it is shown; an "@" that
// starts no code stays ("a@b.com").
std::string StripCodes(std::string_view typed);

}  // namespace kit
