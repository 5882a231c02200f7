/*
 * Wraps a libvterm terminal so that tests can feed it a program's output and inspect the result.
 * Feed() drives the parser, which updates the cells and may append replies through CollectReply();
 * the readers then query libvterm afresh on each call. Rows and columns are 1-based for callers
 * and 0-based in libvterm, so each reader converts.
 */
#include "tests/support/vt_screen.h"

#include <stdexcept>

namespace kit::testing {
namespace {

// Encodes one code point as one to four bytes, the lead byte carrying the top bits and each later
// byte six more. U+2588 takes the three-byte branch and becomes E2 96 88.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// libvterm marks the right half of a double-width character this way.
constexpr uint32_t kWideRightHalf = 0xFFFFFFFF;

}  // namespace

std::optional<int> ColourIndex(const VTermColor& colour) {
    if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return std::nullopt;
    return colour.indexed.idx;
}

VtScreen::VtScreen(int rows, int columns)
    : rows_(rows), columns_(columns), terminal_(vterm_new(rows, columns), &vterm_free) {
    if (!terminal_) throw std::runtime_error("vterm_new");
    vterm_set_utf8(terminal_.get(), 1);
    // libvterm keeps this pointer for its callback, so the object must stay at one address for the
    // terminal's lifetime.
    vterm_output_set_callback(terminal_.get(), &VtScreen::CollectReply, this);
    // BBS terminals show bold colours 0-7 as the bright 8-15.
    vterm_state_set_bold_highbright(vterm_obtain_state(terminal_.get()), 1);
    // The screen belongs to the terminal and goes with vterm_free(), hence the plain pointer.
    screen_ = vterm_obtain_screen(terminal_.get());
    vterm_screen_reset(screen_, 1);
}

void VtScreen::Resize(int rows, int columns) {
    // Row(), Contains() and Text() loop over these sizes, so they have to change together with
    // libvterm's.
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(terminal_.get(), rows, columns);
}

// Runs inside Feed(), while libvterm parses a query. Replies gather here until TakeReplies()
// empties them.
void VtScreen::CollectReply(const char* bytes, size_t length, void* screen) {
    static_cast<VtScreen*>(screen)->replies_.append(bytes, length);
}

void VtScreen::Feed(std::string_view bytes) {
    vterm_input_write(terminal_.get(), bytes.data(), bytes.size());
}

std::string VtScreen::Row(int row, Blanks blanks) const {
    std::string text;
    for (int column = 0; column < columns_; ++column) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, {row - 1, column}, &cell);
        // The left half has already supplied the character; a blank here would push the rest of
        // the row one column right.
        if (cell.chars[0] == kWideRightHalf) continue;
        if (cell.chars[0] == 0) {
            text += ' ';
            continue;
        }
        // A cell can hold a base character followed by combining marks, ended by a zero when not
        // full.
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
            AppendUtf8(text, cell.chars[i]);
        }
    }
    // For an all-blank row npos + 1 is 0, so everything is erased.
    if (blanks == Blanks::Trim) text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

VtCell VtScreen::Cell(int row, int column) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, {row - 1, column - 1}, &cell);
    VtCell result;
    // An unwritten cell keeps the default blank of VtCell.
    if (cell.chars[0] != 0) result.CodePoint = cell.chars[0];
    result.Foreground = ColourIndex(cell.fg);
    result.Background = ColourIndex(cell.bg);
    result.Bold = cell.attrs.bold;
    result.Blink = cell.attrs.blink;
    return result;
}

VtPosition VtScreen::Cursor() const {
    VTermPos position;
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_.get()), &position);
    return {position.row + 1, position.col + 1};
}

bool VtScreen::Contains(std::string_view text) const {
    for (int row = 1; row <= rows_; ++row) {
        // Blanks are kept so that a prompt ending in a space can match at the end of a row. Rows
        // are searched one by one, so text wrapped onto the next row is not found.
        if (Row(row, Blanks::Keep).find(text) != std::string::npos) return true;
    }
    return false;
}

std::string VtScreen::Text() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row)
        text += Row(row) + "\n";
    return text;
}

}  // namespace kit::testing
