#include "kit/drivers/local_screen.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "kit/base/byte_lanes.h"
#include "kit/base/prefixed_lines.h"
#include "kit/drivers/screen_controls.h"

namespace kit {
namespace {

// The characters that Put() gives a meaning of their own; all others take a cell.
bool TakesCell(char c) {
    return !IsScreenControl(c) && c != kEscape;
}

// Where the run of characters that each take a cell, from `at`, ends. All
// the characters of their own are controls: sixteen characters at a time are
// passed over while none of them is below a blank, as screen files are.
std::size_t RunEnd(std::string_view text, std::size_t at) {
    while (at + lanes::kWidth <= text.size() && !lanes::Any(lanes::Load(text, at) < 0x20))
        at += lanes::kWidth;
    while (at < text.size() && TakesCell(text[at]))
        ++at;
    return at;
}

// Fills the cells with the characters in one attribute; four at a time on
// a machine that stores the character byte first.
static_assert(std::is_trivially_copyable_v<ScreenCell>);
void FillCells(ScreenCell* cell, std::string_view characters, std::uint8_t attribute) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little && sizeof(ScreenCell) == 2) {
        const std::uint64_t attributes = (~std::uint64_t{0} / 0xFFFF) * (attribute << 8);
        for (; i + 4 <= characters.size(); i += 4) {
            std::uint32_t four;
            std::memcpy(&four, characters.data() + i, sizeof four);
            // Each character byte to the low byte of its own 16 bits.
            std::uint64_t spread = four;
            spread = (spread | (spread << 16)) & 0x0000FFFF0000FFFFull;
            spread = (spread | (spread << 8)) & 0x00FF00FF00FF00FFull;
            spread |= attributes;
            std::memcpy(static_cast<void*>(cell + i), &spread, sizeof spread);
        }
    }
    for (; i < characters.size(); ++i)
        cell[i] = {static_cast<std::uint8_t>(characters[i]), attribute};
}

}  // namespace

std::uint8_t MakeAttribute(int foreground, int background) {
    // The blink bit (a background of 8 and up) is set once, however many
    // ways ask for it.
    if (foreground > 15) {
        foreground -= 16;
        background |= 8;
    }
    return static_cast<std::uint8_t>(background * 16 + foreground);
}

LocalScreen::LocalScreen() = default;

LocalScreen::Window* LocalScreen::Find(int window) {
    return window == 1 || window == 2 ? &windows_[window - 1] : nullptr;
}

const LocalScreen::Window* LocalScreen::Find(int window) const {
    return window == 1 || window == 2 ? &windows_[window - 1] : nullptr;
}

template <typename Change>
int LocalScreen::OnWindow(int window, Change change) {
    Window* w = Find(window);
    if (w == nullptr) return -1;
    change(*w);
    return 0;
}

int LocalScreen::ScrDefineWindow(int window, int page, int top, int left, int bottom, int right) {
    Window* w = Find(window);
    if (w == nullptr) return -1;
    if (page > 3) return -10;
    // The edges stay on the screen whatever is asked, so no write leaves video memory.
    w->Top = std::clamp(top - 1, 0, kScreenRows - 1);
    w->Bottom = std::clamp(bottom - 1, w->Top, kScreenRows - 1);
    w->Left = std::clamp(left - 1, 0, kScreenColumns - 1);
    w->Right = std::clamp(right - 1, w->Left, kScreenColumns - 1);
    w->Page = page;
    w->Row = w->Top;
    w->Column = w->Left;
    PlaceBiosCursor(*w);
    return 0;
}

int LocalScreen::ScrAnsiOn(int window) {
    return OnWindow(window, [](Window& w) {
        w.Ansi = true;
        w.Parse = AnsiState::Ground;
    });
}

int LocalScreen::ScrAnsiOff(int window) {
    return OnWindow(window, [](Window& w) { w.Ansi = false; });
}

int LocalScreen::ScrSetWrap(int window, bool wordWrap) {
    return OnWindow(window, [&](Window& w) { w.WordWrap = wordWrap; });
}

int LocalScreen::ScrSetTabWidth(int window, int width) {
    // A negative width would move a tab to the left of the window.
    return OnWindow(window, [&](Window& w) { w.TabWidth = std::max(width, 0); });
}

int LocalScreen::ScrWrite(int window, std::string_view text) {
    return OnWindow(window, [&](Window& w) {
        if (!PassOverScrolledOff(w, text, std::nullopt)) Feed(w, text);
        PlaceBiosCursor(w);
    });
}

int LocalScreen::ScrWriteLines(int window, std::string_view lines, int attribute) {
    return OnWindow(window, [&](Window& w) {
        if (!PassOverScrolledOff(w, lines, attribute & 0xFF)) FeedLines(w, lines, attribute & 0xFF);
        PlaceBiosCursor(w);
    });
}

void LocalScreen::FeedLines(Window& w, std::string_view lines, std::optional<int> lineAttribute) {
    if (!lineAttribute) return Feed(w, lines);
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = PastLineEnd(lines, at);
        w.Attribute = *lineAttribute;
        Feed(w, lines.substr(at, end - at));
        at = end;
    }
}

void LocalScreen::Feed(Window& w, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Outside an ANSI sequence, ordinary characters go into the cells
        // a run at a time.
        const std::size_t end = w.Parse == AnsiState::Ground ? RunEnd(text, i) : i;
        if (end > i) {
            PutRun(w, text.substr(i, end - i));
            i = end;
        } else if (w.Ansi && w.Parse == AnsiState::Ground && text[i] == kEscape &&
                   i + 1 < text.size() && text[i + 1] == '[') {
            // ESC [ as AnsiFeed() takes it, without a call for each.
            w.Parse = AnsiState::CsiParam;
            w.Parameters.fill(0);
            w.ParameterIndex = 0;
            i += 2;
        } else if (const std::size_t taken = w.Ansi && w.Parse == AnsiState::CsiParam
                                                 ? AnsiParameters(w, text.substr(i))
                                                 : 0) {
            i += taken;
        } else {
            Put(w, text[i++]);
        }
    }
}

int LocalScreen::ScrGetCursor(int window, int& row, int& column) const {
    const Window* w = Find(window);
    if (w == nullptr) return -1;
    row = w->Row + 1;
    column = w->Column + 1;
    return 0;
}

int LocalScreen::ScrLocate(int window, int row, int column) {
    return OnWindow(window, [&](Window& w) {
        MoveTo(w, row - 1, column - 1);
        PlaceBiosCursor(w);
    });
}

int LocalScreen::ScrClear(int window) {
    return OnWindow(window, [&](Window& w) {
        Clear(w);
        PlaceBiosCursor(w);
    });
}

int LocalScreen::ScrSetAttribute(int window, int attribute) {
    return OnWindow(window, [&](Window& w) { w.Attribute = attribute & 0xFF; });
}

int LocalScreen::Attribute(int window) const {
    const Window* w = Find(window);
    return w == nullptr ? 0 : w->Attribute;
}

std::array<int, kScreenRows> LocalScreen::RowsInOrder() {
    std::array<int, kScreenRows> rows{};
    for (int row = 0; row < kScreenRows; ++row)
        rows[static_cast<std::size_t>(row)] = row;
    return rows;
}

const ScreenImage& LocalScreen::Image() const {
    for (int row = 0; row < kScreenRows; ++row)
        std::copy_n(RowCells(row), kScreenColumns, &image_.At(row, 0));
    return image_;
}

void LocalScreen::RestoreImage(const ScreenImage& image) {
    cells_ = image.Cells;
    rowAt_ = RowsInOrder();
    image_.CursorRow = std::clamp(image.CursorRow, 0, kScreenRows - 1);
    image_.CursorColumn = std::clamp(image.CursorColumn, 0, kScreenColumns - 1);
}

void LocalScreen::Put(Window& w, char c) {
    switch (c) {
        case '\r':
            w.Column = w.Left;
            break;
        case '\n':
            LineFeed(w);
            break;
        case '\b':
            if (w.Column > w.Left) --w.Column;
            break;
        case '\a':
            // The two-tone speaker beep; the console rings when it sees the count grow.
            ++image_.BellCount;
            break;
        case '\t':
            Tab(w);
            break;
        case '\f':
            Clear(w);
            break;
        default:
            if (w.Ansi) {
                AnsiFeed(w, c);
            } else {
                PutCell(w, c);
            }
    }
}

void LocalScreen::PutRun(Window& w, std::string_view run) {
    while (!run.empty()) {
        const std::size_t length =
            std::min(run.size(), static_cast<std::size_t>(w.Right - w.Column + 1));
        FillCells(&At(w.Row, w.Column), run.substr(0, length),
                  static_cast<std::uint8_t>(w.Attribute));
        w.Column += static_cast<int>(length);
        if (w.Column > w.Right) AdvancePastRightEdge(w, run[length - 1]);
        run.remove_prefix(length);
    }
}

void LocalScreen::PutCell(Window& w, char c) {
    At(w.Row, w.Column) = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(w.Attribute)};
    if (++w.Column > w.Right) AdvancePastRightEdge(w, c);
}

void LocalScreen::Tab(Window& w) {
    // To the next tab stop, as every caller's terminal moves: stops stand
    // at multiples of the width from the window's left edge.
    // Past the last stop a tab goes no further than the right edge.
    const int width = std::max(w.TabWidth, 1);
    w.Column = std::min(w.Left + ((w.Column - w.Left) / width + 1) * width, w.Right);
}

void LocalScreen::MoveTo(Window& w, int row, int column) {
    w.Row = std::clamp(row, w.Top, w.Bottom);
    w.Column = std::clamp(column, w.Left, w.Right);
}

void LocalScreen::LineFeed(Window& w) {
    if (w.Row < w.Bottom) {
        ++w.Row;
    } else {
        ScrollUp(w);
    }
}

void LocalScreen::NextRow(Window& w) {
    w.Column = w.Left;
    LineFeed(w);
}

void LocalScreen::AdvancePastRightEdge(Window& w, char written) {
    if (!w.WordWrap || written == ' ') {
        NextRow(w);
        return;
    }
    int blank = w.Right;
    while (blank >= w.Left && At(w.Row, blank).Character != ' ')
        --blank;
    if (blank < w.Left) {
        // One word fills the whole row: nothing to carry over.
        NextRow(w);
        return;
    }

    // Carry the partial word down so that it is not split at the edge.
    const int length = w.Right - blank;
    std::array<ScreenCell, kScreenColumns> word;
    std::copy_n(&At(w.Row, blank + 1), length, word.begin());
    Blank(w, w.Row, blank + 1, length);
    NextRow(w);
    std::copy_n(word.begin(), length, &At(w.Row, w.Left));
    w.Column = w.Left + length;
}

void LocalScreen::ScrollUp(Window& w) {
    const int width = w.Right - w.Left + 1;
    if (width == kScreenColumns) {
        // The top row's cells become the new bottom row.
        const int top = rowAt_[w.Top];
        std::copy(rowAt_.begin() + w.Top + 1, rowAt_.begin() + w.Bottom + 1,
                  rowAt_.begin() + w.Top);
        rowAt_[w.Bottom] = top;
    } else {
        for (int row = w.Top; row < w.Bottom; ++row)
            std::copy_n(&At(row + 1, w.Left), width, &At(row, w.Left));
    }
    Blank(w, w.Bottom, w.Left, width);
}

void LocalScreen::Clear(Window& w) {
    for (int row = w.Top; row <= w.Bottom; ++row)
        Blank(w, row, w.Left, w.Right - w.Left + 1);
    w.Row = w.Top;
    w.Column = w.Left;
}

void LocalScreen::Blank(const Window& w, int row, int column, int count) {
    // Every scroll blanks a row: copied from a row kept blank, not cell by cell.
    const ScreenCell blank{' ', static_cast<std::uint8_t>(w.Attribute)};
    if (blankRow_[0] != blank) blankRow_.fill(blank);
    std::copy_n(blankRow_.begin(), count, &At(row, column));
}

void LocalScreen::PlaceBiosCursor(const Window& w) {
    image_.CursorRow = w.Row;
    image_.CursorColumn = w.Column;
}

}  // namespace kit
