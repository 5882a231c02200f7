#include "kit/session/drop_line_form.h"

#include "kit/base/text.h"

namespace kit {

std::vector<BoardLine> BoardLines(std::string_view text, std::size_t count) {
    std::vector<BoardLine> lines;
    std::size_t start = 0;
    while (lines.size() < count && start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            lines.push_back({text.substr(start), {}});
            break;
        }
        const bool crlf = newline > start && text[newline - 1] == '\r';
        const std::size_t stop = crlf ? newline - 1 : newline;
        lines.push_back({text.substr(start, stop - start), text.substr(stop, newline + 1 - stop)});
        start = newline + 1;
    }
    return lines;
}

BoardForm::BoardForm(const std::vector<BoardLine>& lines,
                     const std::vector<std::size_t>& numberLines) {
    // The board pads when most of the numbers it wrote start with a blank.
    int padded = 0, bare = 0;
    for (const std::size_t number : numberLines) {
        if (number < 1 || number > lines.size() || lines[number - 1].Text.empty()) continue;
        ++(lines[number - 1].Text.front() == ' ' ? padded : bare);
    }
    padded_ = padded > bare;

    int crlf = 0, lf = 0;
    for (const BoardLine& line : lines) {
        if (line.End == "\r\n") ++crlf;
        if (line.End == "\n") ++lf;
    }
    lineEnd_ = lf > crlf ? "\n" : "\r\n";
}

std::string BoardForm::Number(std::string_view number) const {
    if (!padded_) return std::string(number);
    return (number.starts_with('-') ? "" : " ") + std::string(number) + " ";
}

std::string BoardForm::Text(std::string_view field) const {
    return padded_ ? std::string(field) : TrimRight(field);
}

}  // namespace kit
