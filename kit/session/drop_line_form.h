#pragma once
// How a board wrote a text drop file, so that what the door gives back reads
// the way the board wrote it: each line's bytes and its line end, and
// whether the board pads its numbers with blanks (" 38400 ") or not
// ("38400": Synchronet reads back only a value that starts with a digit).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// One line as the board wrote it: its bytes without the line end, and the
// end itself ("\r\n", "\n", or nothing for a last line without one).
struct BoardLine {
    std::string_view Text;
    std::string_view End;
};

// The file's first `count` lines as the board wrote them (fewer when it has
// fewer).
std::vector<BoardLine> BoardLines(std::string_view text, std::size_t count);

class BoardForm {
public:
    // The form of the lines: `numberLines` (from 1) are those that hold
    // numbers, which say whether the board pads them.
    BoardForm(const std::vector<BoardLine>& lines, const std::vector<std::size_t>& numberLines);

    // A number given back in the board's style: " 38400 " or "38400";
    // `number` is its text without a leading blank.
    std::string Number(std::string_view number) const;
    // A text field given back in the board's style: at its full width when
    // the board pads, else without trailing blanks.
    std::string Text(std::string_view field) const;
    // The line end of a line the board wrote none for: the end most of its
    // lines have (CR LF when as many end in LF, or none ends).
    std::string_view LineEnd() const { return lineEnd_; }

private:
    bool padded_ = false;
    std::string_view lineEnd_;
};

}  // namespace kit
