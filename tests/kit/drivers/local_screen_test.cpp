/*
 * Drives a character-cell screen shared by two windows and checks that text, control characters
 * and ANSI sequences written to one window stay inside its rectangle. Calls go in with screen rows
 * and columns counted from 1, and results are read back from Image(), which counts from 0. Most
 * tests start from a fixture that keeps a copy of the status rows, so that work in window 1 can be
 * shown to have spared them. Expected attributes are bytes: bits 0-2 the foreground, 0x08 bright,
 * bits 4-6 the background, 0x80 blink.
 */
#include "kit/drivers/local_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace kit {
namespace {

constexpr char kStatus[] = "status line";

// The screen as start-up leaves it: the caller's area on rows 1-23, the
// status lines on rows 24-25, both with ANSI on, and a status text on row 24.
class LocalScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.ScrDefineWindow(1, 0, 1, 1, 23, 80);
        screen.ScrDefineWindow(2, 0, 24, 1, 25, 80);
        screen.ScrAnsiOn(1);
        screen.ScrAnsiOn(2);
        screen.ScrSetAttribute(2, 0x70);
        screen.ScrWrite(2, kStatus);
        // The copy comes last, once the text and its 0x70 attribute are on the screen; taken
        // earlier, it would differ from the rows the tests compare it with.
        status = StatusRows();
    }

    // Row text, 1-based, trailing blanks removed.
    std::string Row(int row) const {
        std::string text;
        for (int column = 0; column < kScreenColumns; ++column) {
            text += static_cast<char>(screen.Image().At(row - 1, column).Character);
        }
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
        // empty string. Spaces written at the end of a row therefore cannot be told from cells
        // never written.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Takes both coordinates from 1, as the Scr calls do, and shifts them to the image's
    // zero-based ones.
    const ScreenCell& Cell(int row, int column) const {
        return screen.Image().At(row - 1, column - 1);
    }
    std::array<ScreenCell, 2 * kScreenColumns> StatusRows() const {
        std::array<ScreenCell, 2 * kScreenColumns> cells;
        // Index 23 is screen row 24. One copy of 160 cells takes row 25 as well, which relies on
        // the image holding its rows one after the other.
        std::copy_n(&screen.Image().At(23, 0), cells.size(), cells.begin());
        return cells;
    }
    // The window's cursor, checked against the cursor the console shows.
    std::pair<int, int> Cursor(int window = 1) const {
        // The console shows the cursor of the window last worked on, so this holds only when the
        // given window was the last one written, located or defined. Asked about the other window,
        // the two comparisons with the image would fail.
        int row = 0, column = 0;
        EXPECT_EQ(screen.ScrGetCursor(window, row, column), 0);
        EXPECT_EQ(screen.Image().CursorRow, row - 1);
        EXPECT_EQ(screen.Image().CursorColumn, column - 1);
        return {row, column};
    }
    // Moves window 1 only. A failed ASSERT returns from this helper alone, and the calling test
    // runs on.
    void At(int row, int column) { ASSERT_EQ(screen.ScrLocate(1, row, column), 0); }
    // Compares attributes as well as characters, so a recoloured status cell fails too; row 24 is
    // printed to show what happened.
    void ExpectStatusUntouched() const { EXPECT_EQ(StatusRows(), status) << Row(24); }

    LocalScreen screen;
    std::array<ScreenCell, 2 * kScreenColumns> status;
};

// A foreground of 16 or more means blink, and only the low three bits of the background count. So
// 30 on 1 is 14 + 16: 0x0E, 0x10 and 0x80 make 0x9E, and background 9 gives the same because 9 & 7
// is 1.
TEST(MakeAttribute, CombinesColoursAndBlink) {
    const struct {
        int foreground, background;
        int attribute;
    } cases[] = {
        {14, 1, 0x1E}, {30, 1, 0x9E}, {7, 0, 0x07},  {15, 7, 0x7F},
        {16, 0, 0x80}, {0, 7, 0x70},  {30, 9, 0x9E},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeAttribute(c.foreground, c.background), c.attribute)
            << c.foreground << " on " << c.background;
    }
}

TEST(LocalScreen, StartsBlankInLightGrey) {
    const LocalScreen screen;
    for (const ScreenCell& cell : screen.Image().Cells)
        EXPECT_EQ(cell, (ScreenCell{' ', 7}));
    EXPECT_EQ(screen.Attribute(1), 7);
    EXPECT_TRUE(screen.Image().CursorVisible);
}

// A window number other than 1 or 2 gets -1 from the calls, but 0 from Attribute(), which has no
// error value of its own.
TEST(LocalScreen, RefusesOtherWindowsAndHighPages) {
    LocalScreen screen;
    int row = 0, column = 0;
    for (const int window : {0, 3, -1}) {
        EXPECT_EQ(screen.ScrDefineWindow(window, 0, 1, 1, 23, 80), -1);
        EXPECT_EQ(screen.ScrAnsiOn(window), -1);
        EXPECT_EQ(screen.ScrWrite(window, "x"), -1);
        EXPECT_EQ(screen.ScrLocate(window, 1, 1), -1);
        EXPECT_EQ(screen.ScrGetCursor(window, row, column), -1);
        EXPECT_EQ(screen.ScrClear(window), -1);
        EXPECT_EQ(screen.ScrSetAttribute(window, 0x1E), -1);
        EXPECT_EQ(screen.Attribute(window), 0);
    }
    // Page 3 is still taken and page 4 is refused with -10. The refusal must change nothing: the
    // cursor stays at 25,10, outside the rows 1-5 that were asked for.
    ASSERT_EQ(screen.ScrDefineWindow(2, 3, 24, 1, 25, 80), 0);
    screen.ScrLocate(2, 25, 10);
    EXPECT_EQ(screen.ScrDefineWindow(2, 4, 1, 1, 5, 80), -10);
    screen.ScrGetCursor(2, row, column);
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(25, 10));
}

// Home is the top left corner of the new rectangle, here 24,5, not column 1 of the screen.
TEST_F(LocalScreenTest, DefiningAWindowHomesItsCursor) {
    screen.ScrLocate(2, 25, 40);
    ASSERT_EQ(screen.ScrDefineWindow(2, 0, 24, 5, 25, 80), 0);
    EXPECT_EQ(Cursor(2), std::make_pair(24, 5));
}

// Positions are screen positions, not offsets into the window: 1,1 in window 2 becomes 24,1, its
// nearest cell. Row and column are clamped separately, and the call still returns 0.
TEST_F(LocalScreenTest, LocateClampsIntoTheWindow) {
    const struct {
        int window, row, column;
        int wantRow, wantColumn;
    } cases[] = {
        {1, 25, 90, 23, 80}, {1, 0, 0, 1, 1},  {1, 10, 40, 10, 40},
        {1, 23, 80, 23, 80}, {2, 1, 1, 24, 1}, {2, 30, 81, 25, 80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen.ScrLocate(c.window, c.row, c.column), 0);
        EXPECT_EQ(Cursor(c.window), std::make_pair(c.wantRow, c.wantColumn))
            << c.window << ": " << c.row << "," << c.column;
    }
}

TEST_F(LocalScreenTest, WritesCellsInTheWindowAttribute) {
    At(3, 5);
    screen.ScrSetAttribute(1, 0x1E);
    screen.ScrWrite(1, "Hi");
    EXPECT_EQ(Cell(3, 5), (ScreenCell{'H', 0x1E}));
    EXPECT_EQ(Cell(3, 6), (ScreenCell{'i', 0x1E}));
    EXPECT_EQ(Cursor(), std::make_pair(3, 7));
}

// CR and LF are independent: LF keeps the column, so "abc" and LF from 5,1 ends at 6,4. Backspace
// only moves, and the next character overwrites what is there.
TEST_F(LocalScreenTest, ControlCharactersMoveTheCursor) {
    const struct {
        const char* text;
        const char* rowText;
        int wantRow, wantColumn;
    } cases[] = {
        {"abc\r", "abc", 5, 1},  {"abc\rX", "Xbc", 5, 2},
        {"abc\n", "abc", 6, 4},  {"abc\b\b", "abc", 5, 2},  // nothing is erased
        {"\b\b", "", 5, 1},                                 // not beyond the left column
        {"ab\b\bX", "Xb", 5, 2}, {"a\ab", "ab", 5, 3},      // the bell shows nothing
        {"\x1b", "\x1b", 5, 2},                             // ESC shows as a character without ANSI
        {"\r\n\r\nx", "", 7, 2},
    };
    for (const auto& c : cases) {
        screen.ScrClear(1);
        // With ANSI on, the lone ESC of one case would be held as the start of a sequence instead
        // of taking a cell.
        screen.ScrAnsiOff(1);
        At(5, 1);
        screen.ScrWrite(1, c.text);
        EXPECT_EQ(Row(5), c.rowText) << c.text;
        EXPECT_EQ(Cursor(), std::make_pair(c.wantRow, c.wantColumn)) << c.text;
    }
}

// Both windows add to one count, and it is compared with its value before the writes, so only the
// difference matters.
TEST_F(LocalScreenTest, BellIsCountedForTheConsole) {
    const unsigned before = screen.Image().BellCount;
    screen.ScrWrite(1, "\a\a");
    screen.ScrWrite(2, "\a");
    EXPECT_EQ(screen.Image().BellCount, before + 3);
}

// The next stop is ((column - 1) / width + 1) * width + 1 in whole numbers: width 4 from column 6
// gives (1 + 1) * 4 + 1 = 9. From column 73 at width 8 the sum is 81, and the cursor stops at 80
// without wrapping to the next row.
TEST_F(LocalScreenTest, TabMovesToTheNextTabStop) {
    const struct {
        int width, column;
        int wantRow, wantColumn;
    } cases[] = {
        {8, 1, 5, 9},   {8, 8, 5, 9},   {8, 9, 5, 17},  {8, 10, 5, 17},  // stops at 9, 17, ...
        {4, 1, 5, 5},   {4, 6, 5, 9},   {8, 71, 5, 73},                  // other widths
        {8, 73, 5, 80}, {8, 80, 5, 80},  // past the last stop: the right edge
    };
    for (const auto& c : cases) {
        screen.ScrClear(1);
        screen.ScrSetTabWidth(1, c.width);
        At(5, c.column);
        screen.ScrWrite(1, "\t");
        EXPECT_EQ(Cursor(), std::make_pair(c.wantRow, c.wantColumn))
            << "width " << c.width << " from " << c.column;
        EXPECT_EQ(Row(5), "");
    }
}

// The cleared cells take the window's current attribute, not the default one, and the cursor goes
// home.
TEST_F(LocalScreenTest, FormFeedClearsOnlyTheWindow) {
    screen.ScrSetAttribute(1, 0x1F);
    screen.ScrWrite(1, "text\r\nmore\f");
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(Cell(2, 1), (ScreenCell{' ', 0x1F}));
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    ExpectStatusUntouched();
}

TEST_F(LocalScreenTest, LineFeedAtTheBottomScrollsOnlyTheWindow) {
    screen.ScrWrite(1, "first\r\nsecond");
    At(23, 1);
    screen.ScrWrite(1, "last");
    // The attribute changes between the text and the line feed, so 0x1F on row 23 shows that the
    // freed row is filled with the attribute in force when the scroll happens.
    screen.ScrSetAttribute(1, 0x1F);
    screen.ScrWrite(1, "\n");
    EXPECT_EQ(Row(1), "second");
    EXPECT_EQ(Row(22), "last");
    EXPECT_EQ(Row(23), "");
    EXPECT_EQ(Cell(23, 1), (ScreenCell{' ', 0x1F}));
    EXPECT_EQ(Cursor(), std::make_pair(23, 5));
    ExpectStatusUntouched();
}

// Columns 75 to 80 take six characters; the other four start at column 1 of the next row and leave
// the cursor in column 5.
TEST_F(LocalScreenTest, TextPastColumnEightyContinuesOnTheNextRow) {
    At(5, 75);
    screen.ScrWrite(1, "0123456789");
    EXPECT_EQ(Row(5), std::string(74, ' ') + "012345");
    EXPECT_EQ(Row(6), "6789");
    EXPECT_EQ(Cursor(), std::make_pair(6, 5));
}

TEST_F(LocalScreenTest, WrapOnTheBottomRowScrollsAndSparesTheStatusLines) {
    screen.ScrWrite(1, "top");
    At(23, 75);
    screen.ScrWrite(1, "0123456789");
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(Row(22), std::string(74, ' ') + "012345");
    EXPECT_EQ(Row(23), "6789");
    EXPECT_EQ(Cursor(), std::make_pair(23, 5));
    ExpectStatusUntouched();
}

// The line feed on row 25 moves that blank row up over the status text, so row 24 ends empty while
// the caller's row 1 stays.
TEST_F(LocalScreenTest, StatusWindowScrollsWithinItsOwnRows) {
    screen.ScrWrite(1, "caller");
    screen.ScrLocate(2, 25, 1);
    screen.ScrWrite(2, "\nnext");
    EXPECT_EQ(Row(1), "caller");
    EXPECT_EQ(Row(24), "");
    EXPECT_EQ(Row(25), "next");
    EXPECT_EQ(Cursor(2), std::make_pair(25, 5));
}

// The window is 11 columns by 2 rows. The letters a-k fill row 2 and l-v row 3, then w scrolls the
// window, which puts l-v on row 2 and wxyz below. CR goes back to column 10, the window's left
// edge, so Z replaces w.
TEST_F(LocalScreenTest, NarrowWindowKeepsTheCellsAroundIt) {
    for (int row = 1; row <= 4; ++row) {
        At(row, 1);
        screen.ScrWrite(1, std::string(30, '.'));
    }
    screen.ScrDefineWindow(1, 0, 2, 10, 3, 20);
    screen.ScrWrite(1, "abcdefghijklmnopqrstuvwxyz\rZ");
    EXPECT_EQ(Row(1), std::string(30, '.'));
    EXPECT_EQ(Row(2), std::string(9, '.') + "lmnopqrstuv" + std::string(10, '.'));
    EXPECT_EQ(Row(3), std::string(9, '.') + "Zxyz       " + std::string(10, '.'));
    EXPECT_EQ(Row(4), std::string(30, '.'));
    EXPECT_EQ(Cursor(), std::make_pair(3, 11));
}

// From column 70, "world" ends exactly in column 80 and is still carried down: the move comes when
// the last column is filled, before it is known whether the word goes on. The cells it leaves are
// blanked.
TEST_F(LocalScreenTest, WordWrapCarriesThePartialWordDown) {
    screen.ScrSetWrap(1, true);
    At(5, 70);
    screen.ScrWrite(1, "hello world again");
    EXPECT_EQ(Row(5), std::string(69, ' ') + "hello");
    EXPECT_EQ(Row(6), "world again");
    EXPECT_EQ(Cursor(), std::make_pair(6, 12));
}

// A blank in the last column leaves no partial word to carry. A word that fills the whole row has
// no blank to break at, so it stays and simply goes on below with its 81st letter.
TEST_F(LocalScreenTest, WordWrapMovesNothingAfterABlankOrAWholeRowWord) {
    screen.ScrSetWrap(1, true);
    At(5, 76);
    screen.ScrWrite(1, "word x");  // the blank lands in column 80
    EXPECT_EQ(Row(5), std::string(75, ' ') + "word");
    EXPECT_EQ(Row(6), "x");

    At(8, 1);
    screen.ScrWrite(1, std::string(81, 'y'));
    EXPECT_EQ(Row(8), std::string(80, 'y'));
    EXPECT_EQ(Row(9), "y");
}

// Carrying the word needs a new row, so the window scrolls first: "hello" ends on row 22 and the
// moved word on row 23, not on the status rows.
TEST_F(LocalScreenTest, WordWrapOnTheBottomRowScrollsTheWordWithIt) {
    screen.ScrSetWrap(1, true);
    At(23, 70);
    screen.ScrWrite(1, "hello world");
    EXPECT_EQ(Row(22), std::string(69, ' ') + "hello");
    EXPECT_EQ(Row(23), "world");
    EXPECT_EQ(Cursor(), std::make_pair(23, 6));
    ExpectStatusUntouched();
}

// Text is taken a run of ordinary characters at a time; what lands must be
// what the same text gives one character at a time.
TEST(LocalScreenRuns, TextInOnePieceLandsAsItDoesCharacterByCharacter) {
    const struct {
        const char* what;
        // The state before the text. The "ANSI word wrap" case leaves it false because its own
        // text switches the wrap on with ESC [7h.
        bool wordWrap;
        std::string text;
    } cases[] = {
        {"past the edge", false, std::string(70, ' ') + std::string(200, 'x') + "end"},
        {"word wrap", true,
         std::string(75, '-') + "hello world again and again " + std::string(90, 'y')},
        {"controls", false, "ab\tcd\bX\rZ\n\fnew\x07" + std::string(85, 'q') + "\r\nnext"},
        {"ANSI", false,
         "\x1b[1;31mred\x1b[0m plain \x1b[5Cfar\x1b[2J\x1b[3;70Hwrapping past eighty"},
        {"ANSI word wrap", false, "\x1b[7h" + std::string(78, 'a') + " bc\x1b[44m de"},
        {"scroll", false, std::string(30 * 80 + 7, 'z')},
        {"CP437 and controls that take a cell", false,
         "\xB0\xB1\xB2\xDB\xDC\xDF\xDD\xDE\x01\x02\x10\x1a\x1f\x7f" + std::string(90, '\xC4') +
             "abcdefg\x03hijklmnop\x1b[32m\xFE\xFF"},
        {"ANSI sequences back to back", false,
         "\x1b[1;33;44m\xDB\xDB\x1b[0m\x1b[4C\x1b[s\x1b[2A\x1b[u\x1b[K\x1b\x1b[31m\x1b[=7h" +
             std::string(20, '\xB1') + "\x1b[" + "\x1b[12;40f!\x1b[7mswap\x1b[0m\x1bX"},
    };
    for (const auto& c : cases) {
        // The same text goes in whole, character by character, and in pieces whose lengths run
        // from 1 to 13 and start over. The last piece may be shorter, since substr stops at the
        // end of the text.
        LocalScreen whole, single, chunked;
        for (LocalScreen* screen : {&whole, &single, &chunked}) {
            screen->ScrDefineWindow(1, 0, 1, 1, 23, 80);
            screen->ScrAnsiOn(1);
            screen->ScrSetWrap(1, c.wordWrap);
            // An attribute other than the starting 7 makes cells blanked by a clear or a scroll
            // differ from cells never touched.
            screen->ScrSetAttribute(1, 0x1E);
        }
        whole.ScrWrite(1, c.text);
        for (const char character : c.text)
            single.ScrWrite(1, std::string(1, character));
        // Pieces of 1 to 13 characters, so that sequences are cut everywhere.
        for (std::size_t at = 0, length = 1; at < c.text.size();
             at += length, length = length % 13 + 1)
            chunked.ScrWrite(1, std::string_view(c.text).substr(at, length));
        // Cells alone would not show everything: a trailing sequence may change only the cursor or
        // the attribute, and a bell leaves no mark on the cells.
        for (const LocalScreen* other : {&single, &chunked}) {
            EXPECT_EQ(whole.Image().Cells, other->Image().Cells) << c.what;
            EXPECT_EQ(whole.Image().CursorRow, other->Image().CursorRow) << c.what;
            EXPECT_EQ(whole.Image().CursorColumn, other->Image().CursorColumn) << c.what;
            EXPECT_EQ(whole.Image().BellCount, other->Image().BellCount) << c.what;
            EXPECT_EQ(whole.Attribute(1), other->Attribute(1)) << c.what;
        }
    }
}

TEST_F(LocalScreenTest, AnsiWrapModeSwitches) {
    screen.ScrWrite(1, "\x1b[7h");
    At(5, 70);
    screen.ScrWrite(1, "hello world");
    EXPECT_EQ(Row(6), "world");

    // The mode outlasts the write that set it, so it has to be switched off explicitly. "hello
    // world" then fills columns 70 to 80 and nothing moves down.
    screen.ScrWrite(1, "\x1b[7l");
    At(10, 70);
    screen.ScrWrite(1, "hello world");
    EXPECT_EQ(Row(11), "");
    EXPECT_EQ(Row(10), std::string(69, ' ') + "hello world");

    screen.ScrWrite(1, "\x1b[1h");  // only 7 turns word wrap on
    At(15, 70);
    screen.ScrWrite(1, "hello world");
    EXPECT_EQ(Row(16), "");
}

// A count that is missing or 0 means 1, and so does a missing or 0 coordinate: ESC [12f goes to
// 12,1. Moves too long stop at the window's edge, and a = after the bracket is skipped.
TEST_F(LocalScreenTest, AnsiCursorMovesStayInTheWindow) {
    const struct {
        const char* sequence;
        int wantRow, wantColumn;
    } cases[] = {
        {"\x1b[A", 9, 40},   {"\x1b[0A", 9, 40},   {"\x1b[5A", 5, 40},      {"\x1b[30A", 1, 40},
        {"\x1b[B", 11, 40},  {"\x1b[30B", 23, 40}, {"\x1b[3C", 10, 43},     {"\x1b[99C", 10, 80},
        {"\x1b[D", 10, 39},  {"\x1b[99D", 10, 1},  {"\x1b[5;7H", 5, 7},     {"\x1b[H", 1, 1},
        {"\x1b[0;0f", 1, 1}, {"\x1b[12f", 12, 1},  {"\x1b[30;90f", 23, 80}, {"\x1b[=5;7H", 5, 7},
    };
    for (const auto& c : cases) {
        At(10, 40);
        screen.ScrWrite(1, c.sequence);
        // The + 1 steps over the ESC, so that a failure message does not send a live sequence to
        // the terminal.
        EXPECT_EQ(Cursor(), std::make_pair(c.wantRow, c.wantColumn)) << c.sequence + 1;
    }
    // No part of the sequences may have been written as text on the row they started from.
    EXPECT_EQ(Row(10), "");
}

TEST_F(LocalScreenTest, AnsiPositionIsInScreenRowsClampedIntoTheStatusWindow) {
    screen.ScrWrite(2, "\x1b[1;1H");
    EXPECT_EQ(Cursor(2), std::make_pair(24, 1));
    screen.ScrWrite(2, "\x1b[25;60H");
    EXPECT_EQ(Cursor(2), std::make_pair(25, 60));
}

TEST_F(LocalScreenTest, AnsiSavesAndRestoresTheCursor) {
    screen.ScrWrite(1, "\x1b[5;10H\x1b[s\x1b[20;1Hmoved\x1b[uX");
    EXPECT_EQ(Row(20), "moved");
    EXPECT_EQ(Cell(5, 10).Character, 'X');
    EXPECT_EQ(Cursor(), std::make_pair(5, 11));
}

TEST_F(LocalScreenTest, AnsiClearScreenClearsOnlyTheCurrentWindow) {
    screen.ScrWrite(1, "caller text\r\n\x1b[2J");
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    ExpectStatusUntouched();
}

// Only parameter 2 clears. Otherwise the ESC, the bracket and the number vanish and the J lands as
// an ordinary character after "ab".
TEST_F(LocalScreenTest, AnsiEraseWithoutTwoWritesTheLetter) {
    for (const char* sequence : {"\x1b[J", "\x1b[0J", "\x1b[1J"}) {
        screen.ScrClear(1);
        screen.ScrWrite(1, "ab");
        screen.ScrWrite(1, sequence);
        EXPECT_EQ(Row(1), "abJ") << sequence + 1;
    }
}

// Erasing starts with the cursor's own cell and uses the attribute just set: 44 turns 0x07 into
// 0x17. Column 3 and the next row keep 0x07, and the cursor does not move.
TEST_F(LocalScreenTest, AnsiEraseLineBlanksToTheRightEdge) {
    At(3, 1);
    screen.ScrWrite(1, "abcdefgh\x1b[3;4H\x1b[44m\x1b[K");
    EXPECT_EQ(Row(3), "abc");
    EXPECT_EQ(Cell(3, 3), (ScreenCell{'c', 0x07}));
    EXPECT_EQ(Cell(3, 4), (ScreenCell{' ', 0x17}));
    EXPECT_EQ(Cell(3, 80), (ScreenCell{' ', 0x17}));
    EXPECT_EQ(Cell(4, 1), (ScreenCell{' ', 0x07}));
    EXPECT_EQ(Cursor(), std::make_pair(3, 4));
}

// Parameters act from left to right on the current attribute: 0;1;33 goes through 0x07 and 0x0F to
// 0x0E, whatever stood before. Numbers without a meaning here, such as 3, 6 or 38, change nothing.
TEST_F(LocalScreenTest, AnsiGraphicRendition) {
    // ANSI numbers colours with red as 1 and blue as 4, the attribute byte the other way round, so
    // 31 gives 4 and 44 gives background 1. Reverse (7) swaps only the three-bit colours and
    // leaves bright and blink in place: 0x9E becomes 0xE9. Underline (4) sets foreground 1 and
    // keeps bright, so 0x7F becomes 0x79.
    const struct {
        int before;
        const char* sequence;
        int after;
    } cases[] = {
        {0x1F, "\x1b[0;1;33m", 0x0E},
        {0x9C, "\x1b[0;1;33m", 0x0E},
        {0x1F, "\x1b[m", 0x07},
        {0x07, "\x1b[1m", 0x0F},
        {0x1F, "\x1b[2m", 0x17},
        {0x07, "\x1b[4m", 0x01},
        {0x7F, "\x1b[4m", 0x79},
        {0x07, "\x1b[5m", 0x87},
        {0x1E, "\x1b[7m", 0x69},
        {0x9E, "\x1b[7m", 0xE9},
        {0x1E, "\x1b[8m", 0x00},
        {0x0F, "\x1b[31m", 0x0C},
        {0x07, "\x1b[44m", 0x17},
        {0x87, "\x1b[46m", 0xB7},
        {0x07, "\x1b[1;37;41m", 0x4F},
        {0x07, "\x1b[36;45m", 0x53},
        {0x07, "\x1b[32m", 0x02},
        {0x07, "\x1b[35m", 0x05},
        {0x1E, "\x1b[3m", 0x1E},
        {0x1E, "\x1b[6m", 0x1E},
        {0x1E, "\x1b[22;38;49m", 0x1E},
        {0x1E, "\x1b[0;0;0;0;0;0;0;0;0;1m", 0x0F},    // the tenth parameter counts
        {0x1E, "\x1b[0;0;0;0;0;0;0;0;0;0;1m", 0x07},  // an eleventh does not
    };
    for (const auto& c : cases) {
        screen.ScrSetAttribute(1, c.before);
        screen.ScrWrite(1, c.sequence);
        EXPECT_EQ(screen.Attribute(1), c.after) << c.sequence + 1 << " from " << c.before;
    }
    screen.ScrClear(1);
    screen.ScrWrite(1, "\x1b[0;1;33mY");
    EXPECT_EQ(Cell(1, 1), (ScreenCell{'Y', 0x0E}));
}

// An unknown final letter is written and what led up to it is dropped. A ? ends the sequence at
// once, so the rest, "7h", comes out as text too. After a doubled ESC one ESC is shown and the
// second starts no sequence, which leaves "[1C" as text.
TEST_F(LocalScreenTest, AnsiWritesWhatItDoesNotKnow) {
    const struct {
        const char* text;
        const char* rowText;
    } cases[] = {
        {"a\x1bXb", "aXb"},       {"a\x1b[5zb", "azb"},
        {"a\x1b[?7hb", "a?7hb"},  {"a\x1b\x1b[1Cb", "a\x1b[1Cb"},
        {"a\x1b[2;3;4xb", "axb"},
    };
    for (const auto& c : cases) {
        screen.ScrClear(1);
        screen.ScrWrite(1, c.text);
        EXPECT_EQ(Row(1), c.rowText) << c.text;
    }
}

// The unfinished sequence, down to the digits of a number, is kept between writes: 3 and 3m join
// to 33, which with bright gives 0x0E.
TEST_F(LocalScreenTest, AnsiSequenceMaySpanWrites) {
    screen.ScrWrite(1, "\x1b[");
    screen.ScrWrite(1, "1;3");
    screen.ScrWrite(1, "3mZ");
    EXPECT_EQ(Cell(1, 1), (ScreenCell{'Z', 0x0E}));
}

TEST_F(LocalScreenTest, AnsiOnStartsAfreshAndAnsiOffWritesEscapesPlain) {
    screen.ScrWrite(1, "\x1b[");
    // Switching ANSI on again, though it is on already, drops the sequence begun above; otherwise
    // "2J" would complete it and clear the window.
    screen.ScrAnsiOn(1);
    screen.ScrWrite(1, "2J");
    EXPECT_EQ(Row(1), "2J");

    screen.ScrAnsiOff(1);
    screen.ScrWrite(1, "\x1b[2J");
    EXPECT_EQ(Row(1), "2J\x1b[2J");
}

TEST_F(LocalScreenTest, RestoreImagePutsBackCellsAndCursor) {
    screen.ScrWrite(1, "saved");
    const ScreenImage saved = screen.Image();
    screen.ScrWrite(1, "\a\x1b[2Jother\x1b[10;10H");
    screen.RestoreImage(saved);
    EXPECT_EQ(Row(1), "saved");
    EXPECT_EQ(screen.Image().CursorRow, 0);
    EXPECT_EQ(screen.Image().CursorColumn, 5);
    // The bell count is not wound back to the saved one: the bell rung after the save still
    // counts.
    EXPECT_EQ(screen.Image().BellCount, saved.BellCount + 1);
    int row = 0, column = 0;
    screen.ScrGetCursor(1, row, column);
    // Restoring changes the image but not the window's own cursor, which stays where the last
    // sequence put it. The two now differ, so the fixture's Cursor(), which expects them to agree,
    // cannot be used here.
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(10, 10));
}

}  // namespace
}  // namespace kit
