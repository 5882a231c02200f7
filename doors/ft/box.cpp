/*
 * Draws the sheet line by line, bringing rules, titles, text rows and footer to 79 visible
 * columns. The two coloured titles cut the sender with Fit, then build a copy without colour codes
 * and take the number of blanks from that, because the codes add characters to the line but no
 * columns on the screen. Most functions answer a bare line; TextRows ends its rows itself with
 * AddLine, which is also there for whoever puts a whole box together. Nothing is kept between
 * calls.
 */
#include "doors/ft/box.h"

#include <algorithm>

#include "doors/ft/flitnote_state.h"

namespace ft {
namespace {

constexpr char kTopLeft = '\xD5', kHorizontal = '\xCD', kTopRight = '\xB8', kVertical = '\xB3',
               kLeftJoint = '\xC6', kRightJoint = '\xB5', kBottomLeft = '\xD4',
               kBottomRight = '\xBE';

std::string Rule(char left, char right) {
    return left + std::string(kBoxWidth - 2, kHorizontal) + right;
}

// A title measuring more than this leaves the recipient out.
constexpr std::size_t kTitleRoom = 75;

// The blanks that fill a text of `length` out to `room` columns.
std::string Blanks(std::size_t length, std::size_t room) {
    // The length is capped because the unsigned subtraction would wrap to a huge count for a text
    // longer than the room; such a text gets no blanks.
    return std::string(room - std::min(length, room), ' ');
}

// A name is cut where the rest of its line leaves no room for all of it, so
// that the line keeps its 79 columns whatever the name.
std::string Fit(std::string_view name, std::size_t restOfLine) {
    return std::string(name.substr(0, kBoxWidth - std::min(restOfLine, kBoxWidth)));
}

// The colour band a row begins with: green from rows 1, 7 and 13, white from 4, 10 and 16.
std::string_view BandCode(int row) {
    if (row % 6 == 1) return "@X20";
    if (row % 6 == 4) return "@X70";
    return "";
}

// Lets a literal be joined to a char: a char plus a bare literal would be pointer arithmetic.
std::string Str(std::string_view text) {
    return std::string(text);
}

}  // namespace

std::string TopLine() {
    return Rule(kTopLeft, kTopRight);
}
std::string JointLine() {
    return Rule(kLeftJoint, kRightJoint);
}
std::string BottomLine() {
    return Rule(kBottomLeft, kBottomRight);
}

std::string DeliveryTitle(std::string_view recipient, std::string_view sender,
                          std::string_view date) {
    const std::string head = kVertical + Str("   Flitnote ");
    const std::string tail = " On " + Str(date) + "  o" + kVertical;
    // With a 10-character date the head takes 13 columns, " from " 6 and the tail 18, so the
    // sender keeps at most 79 - 37 = 42 characters.
    const std::string from = Fit(sender, (head + " from " + tail).size());

    std::string measured = head + "for " + Str(recipient) + " from " + from + tail;
    const bool named = measured.size() <= kTitleRoom;
    if (!named) measured = head + " from " + from + tail;

    std::string line = kVertical + Str("o  @X7EFlitnote ");
    if (named) line += "@X70for @X79" + Str(recipient);
    line += "@X70 from @X79" + from + "@X70 On @X79" + Str(date);
    line += Blanks(measured.size(), kBoxWidth);
    return line + "@X70  o" + kVertical;
}

std::string PlainTitle(std::string_view recipient, std::string_view sender, std::string_view date) {
    const std::string head = kVertical + Str("o  Flitnote ");
    const std::string tail = " On " + Str(date);
    const std::string close = "o" + std::string(1, kVertical);
    const std::string from = Fit(sender, (head + "from " + tail + close).size());

    std::string line = head + "for " + Str(recipient) + " from " + from + tail;
    // The closing hole and frame are not counted here, though DeliveryTitle counts them, so a
    // recipient left out there can still appear here.
    if (line.size() > kTitleRoom) line = head + "from " + from + tail;
    return line + Blanks(line.size(), kBoxWidth - close.size()) + close;
}

std::string HeadlineTitle(std::string_view sender, std::string_view date) {
    const std::string head = kVertical + Str("o  Headline! from the terminal of ");
    const std::string tail = "  o" + std::string(1, kVertical);
    const std::string from = Fit(sender, head.size() + date.size() + tail.size());
    const std::string measured = head + from + Str(date) + tail;
    return kVertical + Str("o  @XFCHeadline! @X70from the terminal of @X7A") + from +
           Blanks(measured.size(), kBoxWidth) + "@X79" + Str(date) + "@X70" + tail;
}

std::string TextRow(int row, std::string_view text, bool coloured) {
    const bool punched = row % 2 == 1;
    std::string line = coloured ? Str(BandCode(row)) : "";
    line += kVertical;
    line += punched ? "o  " : "   ";
    line += text;
    // The 4 stands for the left frame and the three columns after it, the 2 for the right hole and
    // frame: a 71-character text gets 77 - 75 = 2 blanks. The band code is left out of the sum.
    line += Blanks(text.size() + 4, kBoxWidth - 2);
    line += punched ? 'o' : ' ';
    return line + kVertical;
}

std::string TextRows(const Message& message, bool coloured) {
    std::string bytes;
    for (int row = 1; row <= message.BoxRows; ++row) {
        AddLine(bytes, TextRow(row, message.Slot(row), coloured));
    }
    return bytes;
}

std::string Footer(bool coloured) {
    const std::string title = Str(kDoorName) + " " + Str(kDoorVersion);
    // The 61 blanks suit a 13-character title (2 + 61 + 13 + 3 = 79), so a longer name or version
    // needs fewer.
    std::string line = kVertical + Str("o") + std::string(61, ' ');
    line += coloured ? "@X7E" + title + "@X70 o" : title + " o";
    return line + kVertical;
}

void AddLine(std::string& bytes, std::string_view line) {
    bytes += line;
    bytes += "\r\n";
}

}  // namespace ft
