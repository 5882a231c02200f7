// A long text written at once, whose early rows the screen may pass over,
// must leave what writing it in short pieces leaves: the same cells, cursor,
// colour, bells, saved cursor and wrap mode. So must lines written at once
// each in a colour of their own, beside the same lines one by one.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kit/drivers/local_screen.h"

namespace kit {
namespace {

using Tokens = std::vector<std::string>;

// Rows as screen files draw them: colours, blocks, words, skips.
const Tokens kArt = {"\x1b[1;33;41m", "\x1b[0;36m", "\x1b[44m", "\x1b[5C",
                     "\xDB\xDB\xB1",  "Lantern ",   "Hill",     "\xC4\xC4",
                     "\x1b[7m",       "sysop ",     "\x1b[5m"};

// Rows of text, each its own, that keep the colour they find.
std::string PlainRows(int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row)
        text += "plain \xB1\xB1 words " + std::to_string(row) + "\r\n";
    return text;
}

std::string Repeated(std::string_view row, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += row;
    return text;
}

// One kind of text and the window it is written to. TextOf joins the opening, many rows of random
// tokens each closed by rowEnd, and the closing; Prepare uses the four edges.
struct Case {
    const char* what;
    Tokens tokens;        // drawn at random between row ends
    std::string rowEnd;   // what ends each row
    std::string opening;  // once, before the rows
    std::string closing;  // once, after them
    // The whole caller's area unless a case names its own edges, in this order: 3, 20, 12, 60 is
    // rows 3 to 12, columns 20 to 60.
    int top = 1, left = 1, bottom = 23, right = 80;
};

// The same case and seed give the same text, so a failure can be repeated from the message alone.
std::string TextOf(const Case& c, unsigned seed) {
    std::mt19937 random(seed);
    // Both bounds are included, hence the minus one; a case needs at least one token, or the bound
    // would wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, c.tokens.size() - 1);
    std::string text = c.opening;
    // The rows alone reach 48 KiB, far more than a window of 23 rows can hold, so nearly all of
    // them scroll away.
    while (text.size() < 48 * 1024) {
        // Zero is a possible draw and gives a row with nothing but its end.
        const int tokens = std::uniform_int_distribution<int>(0, 14)(random);
        for (int i = 0; i < tokens; ++i)
            text += c.tokens[pick(random)];
        text += c.rowEnd;
    }
    return text + c.closing;
}

// Gives a screen the state each comparison starts from; both screens of a pair must go through it
// alike. The last write leaves text in the window and the cursor away from its top left corner, so
// the rows that follow start in the middle of older content.
void Prepare(LocalScreen& screen, const Case& c) {
    screen.ScrDefineWindow(1, 0, c.top, c.left, c.bottom, c.right);
    screen.ScrAnsiOn(1);
    screen.ScrSetAttribute(1, 0x1E);
    screen.ScrWrite(1, "before\r\n\r\nthe text\x1b[5;9H");
}

// Shows what the text left behind the cells: the saved cursor, wrap mode, colour.
constexpr std::string_view kProbe =
    "\x1b[u*probe*"
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww long words wrap";

// Each entry gives the name, tokens, row end, opening and closing. Most closings try what early
// rows can still leave behind. Take the cursor put at the top before 34 plain rows: 22 line ends
// bring it to row 23 and 12 scroll, so plain rows 12 to 33 remain. Rows 12 to 22 of these were
// written over older rows, whose cells to the right of the short text are still on the screen.
// Passing over those older rows would lose them.
std::vector<Case> Cases() {
    return {
        {"screen file rows", kArt, "\x1b[0m\r\n", "", ""},
        {"colour carried from row to row", kArt, "\r\n", "", ""},
        {"colour set once at the start",
         {"\xB0\xB1", "plain words "},
         "\r\n",
         "\x1b[1;5;32;44m",
         ""},
        {"bells and clears",
         {"\a", "\xDB", "\f", "\x1b[2J", "\x1b[K", "\x1b[0;35m", "ab"},
         "\r\n",
         "",
         ""},
        {"rows wider than the window",
         {std::string(50, '\xB2'), "\x1b[31m", "\x1b[0;44m"},
         "\r\n",
         "",
         ""},
        {"bare line feeds", kArt, "\x1b[0m\n", "", ""},
        {"cursor moved up near the end", kArt, "\x1b[0m\r\n", "", "\x1b[12A!up"},
        {"cursor placed near the end", kArt, "\x1b[0m\r\n", "", "\x1b[3;70H!at"},
        {"cursor moved up within the rows",
         {"\xDB", "\x1b[2A", "\x1b[B", "\x1b[m", "x"},
         "\r\n",
         "",
         ""},
        {"cursor saved at the start", kArt, "\r\n", "\x1b[s", ""},
        {"wrap mode switched at the start", kArt, "\r\n", "\x1b[7h", ""},
        {"wrap mode switched off at the end", kArt, "\r\n", "", "\x1b[7l"},
        {"wrap mode switched across a line break", kArt, "\r\n", "\x1b[7\r\nh", ""},
        {"cursor placed at the top a few rows before the end", kArt, "\x1b[0m\r\n", "",
         "\x1b[H" + PlainRows(34)},
        {"cursor placed by its other final a few rows before the end", kArt, "\x1b[0m\r\n", "",
         "\x1b[2;5f" + PlainRows(30)},
        {"cursor placed at the top just before rows of bare line feeds", kArt, "\x1b[0m\r\n", "",
         "\x1b[H" + Repeated("up\r\n", 21) + Repeated("bare\n", 25)},
        {"cursor moved up a few rows before the end", kArt, "\x1b[0m\r\n", "",
         "\x1b[9A" + PlainRows(30)},
        {"cursor moved up by a sequence across a line break a few rows before the end", kArt,
         "\x1b[0m\r\n", "", "\x1b[9\r\nA" + PlainRows(30)},
        {"cursor restored a few rows before the end", kArt, "\x1b[0m\r\n", "",
         "\x1b[u" + PlainRows(30)},
        {"window cleared a few rows before the end", kArt, "\x1b[0m\r\n", "",
         "\x1b[2J" + PlainRows(30)},
        {"colour left for the last rows", kArt, "\r\n", "", PlainRows(50)},
        {"colour left by a sequence broken off", kArt, "\r\n", "",
         "\x1b[1;44m\x1b[\x1b[0m\r\n" + PlainRows(50)},
        {"colour left by a sequence holding a line end", kArt, "\r\n", "",
         "\x1b[1;44m\x1b[0\r\n;1m\r\n" + PlainRows(50)},
        {"sequences that end with a control or break off",
         {"\x1b[1;3\r\n4m", "\x1b\x1b[0m", "\x1b[5;\x1b[31m", "\x1b[=3C", "\x1b[", "\x1bX", "q"},
         "\x1b[0m\r\n",
         "",
         PlainRows(50)},
        {"a sequence left open through the last rows", kArt, "\x1b[0m\r\n", "",
         "\x1b[\r\n" + Repeated("12;\r\n", 70)},
        {"a narrow window", kArt, "\x1b[0m\r\n", "", "", 3, 20, 12, 60},
    };
}

// Writes the probe to both screens before comparing, so state that shows in no cell, such as wrap
// mode, turns into a difference in the cells. The screens are changed by this, so it has to be the
// last step.
void ExpectAlike(LocalScreen& got, LocalScreen& want, const std::string& what) {
    for (LocalScreen* screen : {&got, &want})
        screen->ScrWrite(1, kProbe);
    EXPECT_EQ(got.Image().Cells, want.Image().Cells) << what;
    EXPECT_EQ(got.Image().CursorRow, want.Image().CursorRow) << what;
    EXPECT_EQ(got.Image().CursorColumn, want.Image().CursorColumn) << what;
    EXPECT_EQ(got.Image().BellCount, want.Image().BellCount) << what;
    EXPECT_EQ(got.Attribute(1), want.Attribute(1)) << what;
}

TEST(LocalScreenPassOver, LeavesWhatWritingEveryByteLeaves) {
    for (const Case& c : Cases()) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const std::string text = TextOf(c, seed);
            LocalScreen whole, pieces;
            Prepare(whole, c);
            Prepare(pieces, c);
            whole.ScrWrite(1, text);
            std::mt19937 random(seed);
            for (std::size_t at = 0; at < text.size();) {
                // Pieces can end inside an escape sequence or between CR and LF. The last length
                // may reach past the end: substr cuts it short, and the loop stops once at has
                // passed the size.
                const std::size_t length =
                    std::uniform_int_distribution<std::size_t>(1, 4000)(random);
                pieces.ScrWrite(1, std::string_view(text).substr(at, length));
                at += length;
            }
            ExpectAlike(whole, pieces, std::string(c.what) + ", seed " + std::to_string(seed));
        }
    }
}

// ScrWriteLines is held against a loop that sets the colour and writes one line at a time. Colours
// a line sets for itself must not reach the next line.
TEST(LocalScreenPassOver, LinesInAColourEachLeaveWhatWritingThemOneByOneLeaves) {
    constexpr int kLineColour = 0x4B;
    for (const Case& c : Cases()) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::string text = TextOf(c, seed);
            // Some closings, such as "\x1b[12A!up", end without CRLF. The loop below counts on
            // finding one for every line: without it, npos + 2 would wrap round to 1 and cut the
            // rest into single bytes.
            if (!text.ends_with("\r\n")) text += "\r\n";
            LocalScreen together, oneByOne;
            Prepare(together, c);
            Prepare(oneByOne, c);
            together.ScrWriteLines(1, text, kLineColour);
            std::string_view rest = text;
            while (!rest.empty()) {
                const std::size_t end = rest.find("\r\n") + 2;
                // Set again before every line, even when the line starts inside a sequence that
                // the line before left open.
                oneByOne.ScrSetAttribute(1, kLineColour);
                oneByOne.ScrWrite(1, rest.substr(0, end));
                rest.remove_prefix(end);
            }
            ExpectAlike(together, oneByOne, std::string(c.what) + ", seed " + std::to_string(seed));
        }
    }
}

}  // namespace
}  // namespace kit
