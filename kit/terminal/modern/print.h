#pragma once
// Printing for the modern interface. A door's own text carries @X codes and
// @-macros; text in a Literal (a caller's words, a name, a formatted line)
// is shown character for character, "@" and all.
//
//   kit::PrintLine(door, "Welcome, @FIRST@!", kit::Colour::Yellow);
//   kit::PrintLine(door, kit::Literal(line), kit::Colour::LightCyan);
//   kit::PrintLine(door, kit::Format("{} minutes left", minutes));

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "kit/session/door.h"
#include "kit/terminal/modern/paint.h"

namespace kit {

// Text shown as it stands: no code or macro in it does anything.
class Literal {
public:
    explicit Literal(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// fmt's formatting ("{}" for each argument; numbers without the leading
// blank the classic number texts have), as a Literal.
template <typename... Args>
Literal Format(fmt::format_string<Args...> format, Args&&... args) {
    return Literal(fmt::format(format, std::forward<Args>(args)...));
}

// Shows the text on both screens in the paint, after the time check, as
// DoorPrint does; PrintLine ends the line after it.
void Print(Door& door, std::string_view text, Paint paint = {});
void Print(Door& door, const Literal& text, Paint paint = {});
void PrintLine(Door& door, std::string_view text, Paint paint = {});
void PrintLine(Door& door, const Literal& text, Paint paint = {});
// Line ends on both screens, counted towards the page and its "More" pause.
void NewLines(Door& door, int count = 1);

}  // namespace kit
