// The console renderer's bytes as a real terminal emulator paints them.

#include "kit/platform/console/console_renderer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <memory>

#include "kit/base/cp437.h"

namespace kit {
namespace {

// A terminal emulator that shows what the renderer's bytes paint.
class Emulator {
public:
    Emulator() : vt_(vterm_new(kScreenRows, kScreenColumns), vterm_free) {
        vterm_set_utf8(vt_.get(), 1);
        screen_ = vterm_obtain_screen(vt_.get());
        vterm_screen_reset(screen_, 1);
    }

    void Feed(const std::string& bytes) {
        vterm_input_write(vt_.get(), bytes.data(), bytes.size());
    }

    char32_t Character(int row, int column) const { return Cell(row, column).chars[0]; }

    // The PC attribute the cell's colours stand for.
    int Attribute(int row, int column) const {
        const VTermScreenCell cell = Cell(row, column);
        // The colour permutation between ANSI and PC is its own inverse.
        static constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        return (cell.attrs.blink ? 0x80 : 0) | kPcColour[cell.bg.indexed.idx & 7] << 4 |
               (cell.attrs.bold ? 8 : 0) | kPcColour[cell.fg.indexed.idx & 7];
    }

    std::pair<int, int> Cursor() const {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
        return {pos.row, pos.col};
    }

private:
    VTermScreenCell Cell(int row, int column) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        return cell;
    }

    std::unique_ptr<VTerm, void (*)(VTerm*)> vt_;
    VTermScreen* screen_;
};

// A picture with every byte and many attributes somewhere on it.
ScreenImage BusyPicture() {
    ScreenImage image;
    for (int i = 0; i < kScreenRows * kScreenColumns; ++i) {
        image.Cells[i] = {static_cast<std::uint8_t>(i % 256),
                          static_cast<std::uint8_t>((i / 7) % 256)};
    }
    image.CursorRow = 12;
    image.CursorColumn = 34;
    return image;
}

void ExpectShows(const Emulator& terminal, const ScreenImage& image) {
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const ScreenCell& cell = image.At(row, column);
            ASSERT_EQ(terminal.Character(row, column), Cp437ToUnicode(cell.Character))
                << row << "," << column;
            ASSERT_EQ(terminal.Attribute(row, column), cell.Attribute) << row << "," << column;
        }
    }
    EXPECT_EQ(terminal.Cursor(), std::make_pair(image.CursorRow, image.CursorColumn));
}

TEST(ConsoleRenderer, FirstPaintDrawsTheWholePicture) {
    ConsoleRenderer renderer;
    Emulator terminal;
    const ScreenImage image = BusyPicture();
    terminal.Feed(renderer.Paint(image));
    ExpectShows(terminal, image);
}

TEST(ConsoleRenderer, LaterPaintsBringTheTerminalToEachPicture) {
    ConsoleRenderer renderer;
    Emulator terminal;
    ScreenImage image = BusyPicture();
    terminal.Feed(renderer.Paint(image));

    for (int step = 0; step < 5; ++step) {
        for (int i = step; i < kScreenRows * kScreenColumns; i += 37 + step) {
            image.Cells[i] = {static_cast<std::uint8_t>(i * 3 + step),
                              static_cast<std::uint8_t>(i + step * 40)};
        }
        image.CursorRow = (image.CursorRow + 7) % kScreenRows;
        image.CursorColumn = (image.CursorColumn + 13) % kScreenColumns;
        terminal.Feed(renderer.Paint(image));
        ExpectShows(terminal, image);
    }
}

TEST(ConsoleRenderer, SendsNothingWhenNothingChanged) {
    ConsoleRenderer renderer;
    const ScreenImage image = BusyPicture();
    renderer.Paint(image);
    EXPECT_EQ(renderer.Paint(image), "");
}

// A screen of blanks in one attribute, cursor at the top left, and one cell
// changed: exactly the move, the colour change and the character.
TEST(ConsoleRenderer, OneChangedCellSendsOnlyThatCell) {
    const struct {
        int baseAttribute;
        int character;
        int attribute;
        const char* bytes;
    } cases[] = {
        {0x07, 'X', 0x07, "\x1b[11;21HX\x1b[1;1H"},
        {0x07, 205, 0x07, "\x1b[11;21H\xE2\x95\x90\x1b[1;1H"},
        {0x07, 233, 0x07, "\x1b[11;21H\xCE\x98\x1b[1;1H"},
        {0x07, 'X', 0x0F, "\x1b[11;21H\x1b[1mX\x1b[1;1H"},
        {0x07, 'X', 0x1E, "\x1b[11;21H\x1b[1;33;44mX\x1b[1;1H"},
        {0x07, 'X', 0x8C, "\x1b[11;21H\x1b[1;5;31mX\x1b[1;1H"},
        {0x07, 'X', 0x70, "\x1b[11;21H\x1b[30;47mX\x1b[1;1H"},
        {0x0F, 'X', 0x07, "\x1b[11;21H\x1b[22mX\x1b[1;1H"},
        {0xDA, 'X', 0x4A, "\x1b[11;21H\x1b[25;41mX\x1b[1;1H"},
        {0x1B, 'X', 0x14, "\x1b[11;21H\x1b[22;31mX\x1b[1;1H"},
    };
    for (const auto& c : cases) {
        ScreenImage image;
        for (ScreenCell& cell : image.Cells)
            cell.Attribute = static_cast<std::uint8_t>(c.baseAttribute);
        ConsoleRenderer renderer;
        renderer.Paint(image);
        image.At(10, 20) = {static_cast<std::uint8_t>(c.character),
                            static_cast<std::uint8_t>(c.attribute)};
        EXPECT_EQ(renderer.Paint(image), c.bytes) << c.character << " " << c.attribute;
    }
}

TEST(ConsoleRenderer, CellsSideBySideShareOneMoveButNotAcrossTheRightEdge) {
    ScreenImage image;
    image.CursorVisible = false;
    ConsoleRenderer renderer;
    renderer.Paint(image);
    image.At(0, 5).Character = 'A';
    image.At(0, 6).Character = 'B';
    image.At(0, 79).Character = 'C';
    image.At(1, 0).Character = 'D';
    // After the last column the terminal's cursor waits to wrap: D needs a move.
    EXPECT_EQ(renderer.Paint(image), "\x1b[1;6HAB\x1b[1;80HC\x1b[2;1HD");
}

TEST(ConsoleRenderer, RingsOnceForEveryNewBell) {
    ScreenImage image;
    ConsoleRenderer renderer;
    // Bells rung before the first paint were rung for no terminal (a
    // console attaching to a door that has run for a while).
    image.BellCount = 5;
    const std::string first = renderer.Paint(image);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\a'), 0);
    image.BellCount = 7;
    const std::string twoBells = renderer.Paint(image);
    EXPECT_EQ(std::count(twoBells.begin(), twoBells.end(), '\a'), 2);
    EXPECT_EQ(renderer.Paint(image), "");
    // A repaint of everything rings nothing again.
    renderer.Invalidate();
    const std::string repaint = renderer.Paint(image);
    EXPECT_EQ(std::count(repaint.begin(), repaint.end(), '\a'), 0);
}

TEST(ConsoleRenderer, HidesAndShowsTheCursorAsThePictureSays) {
    ScreenImage image;
    ConsoleRenderer renderer;
    const std::string first = renderer.Paint(image);
    EXPECT_NE(first.find("\x1b[?25h"), std::string::npos);

    image.CursorVisible = false;
    image.CursorRow = 5;
    EXPECT_EQ(renderer.Paint(image), "\x1b[?25l");
    EXPECT_EQ(renderer.Paint(image), "");

    image.CursorVisible = true;
    EXPECT_EQ(renderer.Paint(image), "\x1b[6;1H\x1b[?25h");
}

TEST(ConsoleRenderer, FinishLeavesThePictureAndTheCursorBelowIt) {
    ScreenImage image;
    image.Cells[0].Attribute = 0x1F;
    image.CursorVisible = false;
    ConsoleRenderer renderer;
    EXPECT_EQ(renderer.Finish(50), "");  // nothing painted, nothing to leave

    renderer.Paint(image);
    EXPECT_EQ(renderer.Finish(50), "\x1b[0m\x1b[25;1H\r\n\x1b[?25h");
    // The terminal went on without us: the next paint draws everything.
    EXPECT_EQ(renderer.Paint(image).rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
}

// On a terminal of exactly 25 rows (the Linux text console) or one of
// unknown size, a line end would scroll the picture's first row away.
TEST(ConsoleRenderer, FinishOnA25RowTerminalStaysOnTheLastRow) {
    for (int rows : {25, 0}) {
        ScreenImage image;
        ConsoleRenderer renderer;
        renderer.Paint(image);
        EXPECT_EQ(renderer.Finish(rows), "\x1b[0m\x1b[25;1H") << rows;
    }
}

}  // namespace
}  // namespace kit
