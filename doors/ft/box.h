#pragma once
// The box every Flitnote and Headline item is framed in, drawn like a sheet
// of continuous printer paper: 79 columns once the board has taken out the
// display codes, punch holes on every other row and colour bands every three
// rows. Each function answers one line without its line end.

#include <string>
#include <string_view>

#include "doors/ft/message.h"

namespace ft {

inline constexpr std::size_t kBoxWidth = 79;

std::string TopLine();
std::string JointLine();
std::string BottomLine();

// "Flitnote for <recipient> from <sender> On <date>" in colour; a recipient
// that would make the title too long is left out.
std::string DeliveryTitle(std::string_view recipient, std::string_view sender,
                          std::string_view date);
// The same without colour codes, for the plain copy.
std::string PlainTitle(std::string_view recipient, std::string_view sender, std::string_view date);
// "Headline! from the terminal of <sender>", the date at the right edge.
std::string HeadlineTitle(std::string_view sender, std::string_view date);

// Text row `row` (1 to 16) holding `text`; coloured rows carry their band code.
std::string TextRow(int row, std::string_view text, bool coloured);
// Rows 1 to BoxRows of the message, each with its line end.
std::string TextRows(const Message& message, bool coloured);
// The footer with the door's name and version.
std::string Footer(bool coloured);

// The line and CR LF added to the bytes of a file.
void AddLine(std::string& bytes, std::string_view line);

}  // namespace ft
