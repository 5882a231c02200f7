#pragma once
// What a caller or a sysop sees: a libvterm screen fed with the bytes a
// program wrote to its terminal, read back as rows of UTF-8 text and as cells
// with the 16 colours of a BBS terminal. The screen's answers to queries
// (a cursor position report, say) wait in Replies() for the program. As in
// xterm, a form feed clears nothing: it moves down a line.

#include <vterm.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kit::testing {

struct VtCell {
    char32_t CodePoint = U' ';  // a blank for a cell nothing was written to
    // 0-15 where the terminal set an indexed colour (bold counts as bright);
    // nothing for the terminal's default.
    std::optional<int> Foreground;
    std::optional<int> Background;
    bool Bold = false;
    bool Blink = false;
};

struct VtPosition {
    int Row;  // 1-based, like the cells
    int Column;
    bool operator==(const VtPosition&) const = default;
};

enum class Blanks { Trim, Keep };

// The 16-colour index of a libvterm colour, or nothing for the default, a
// 256-colour entry past 15 or a direct colour.
std::optional<int> ColourIndex(const VTermColor& colour);

class VtScreen {
public:
    explicit VtScreen(int rows = 25, int columns = 80);
    VtScreen(const VtScreen&) = delete;
    VtScreen& operator=(const VtScreen&) = delete;

    void Feed(std::string_view bytes);
    // The window made another size, as a terminal emulator's is.
    void Resize(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    std::string Row(int row, Blanks blanks = Blanks::Trim) const;
    VtCell Cell(int row, int column) const;
    VtPosition Cursor() const;
    // True when some row holds the text.
    bool Contains(std::string_view text) const;
    // Every row, trimmed, one per line.
    std::string Text() const;
    // What the terminal answered since the last call, for the program.
    std::string TakeReplies() { return std::exchange(replies_, {}); }

private:
    static void CollectReply(const char* bytes, size_t length, void* screen);

    int rows_;
    int columns_;
    std::unique_ptr<VTerm, decltype(&vterm_free)> terminal_;
    VTermScreen* screen_;
    std::string replies_;
};

}  // namespace kit::testing
