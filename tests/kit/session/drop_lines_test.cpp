/*
 * Checks how drop file text is cut into lines, how a line is read as text or as a number, and how
 * values are turned back into lines. Lines count from 1, and one past the end reads as empty text
 * or zero.
 */
#include "kit/session/drop_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace kit {
namespace {

using namespace std::string_literals;

TEST(DropLines, TakesEachLineOnItsOwnWhateverItsLineEnd) {
    const DropLines file("COM1:\r\n19200\n\"SMITH, JOHN\"\r\nno end");
    EXPECT_EQ(file.Count(), 4u);
    EXPECT_EQ(file.Whole(1), "COM1:");
    EXPECT_EQ(file.Whole(2), "19200");
    EXPECT_EQ(file.Whole(3), "\"SMITH, JOHN\"");
    EXPECT_EQ(file.Whole(4), "no end");
    EXPECT_EQ(file.Whole(5), "");
    EXPECT_EQ(file.Item(9), "");
    EXPECT_EQ(file.Number(9), 0);
}

// An opening quote takes the text up to the next quote, inner blanks included, and drops the rest;
// unclosed, it runs to the end of the line. A quote further in is plain text.
TEST(DropLines, TextItemsKeepTheirCommasAndLoseOuterBlanks) {
    const struct {
        std::string line;
        std::string item;
    } cases[] = {
        {"SMITH, JOHN", "SMITH, JOHN"},
        {"   1,2,3,4,5,6,7   ", "1,2,3,4,5,6,7"},
        {"\"  Quoted, with blanks  \" after", "  Quoted, with blanks  "},
        {"  \"never closed", "never closed"},
        {"\"\"", ""},
        {"   ", ""},
        {"a \"quote\" inside", "a \"quote\" inside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropLines(c.line).Item(1), c.item) << c.line;
}

// Int16 stops at the ends of its range, so 99999 gives 32767 and -40000 gives -32768, while Number
// keeps the full value. A quoted number counts as 0.
TEST(DropLines, NumericItemsAreTheNumberAtTheLineStart) {
    const struct {
        std::string line;
        double number;
        std::int16_t int16;
    } cases[] = {
        {"  38400", 38400, 32767},
        {"-5", -5, -5},
        {"1,2,3", 1, 1},
        {"N", 0, 0},
        {"\"7\"", 0, 0},
        {"", 0, 0},
        {"99999", 99999, 32767},
        {"2.5", 2.5, 2},
        {"-40000", -40000, -32768},
        {"86390 ", 86390, 32767},
    };
    for (const auto& c : cases) {
        const DropLines file(c.line);
        EXPECT_EQ(file.Number(1), c.number) << c.line;
        EXPECT_EQ(file.Int16(1), c.int16) << c.line;
    }
    EXPECT_EQ(DropLines("4000000000").Int32(1), 2147483647);
}

TEST(DropLines, NumberAndTextLinesEndInCrLf) {
    // The place before the digits holds a blank or the minus sign, and a blank follows the number.
    EXPECT_EQ(NumberLine(0.0f), " 0 \r\n");
    EXPECT_EQ(NumberLine(-1.0f), "-1 \r\n");
    EXPECT_EQ(NumberLine(std::int32_t{38400}), " 38400 \r\n");
    EXPECT_EQ(NumberLine(9999.0), " 9999 \r\n");
    EXPECT_EQ(TextLine("GR"), "GR\r\n");
}

TEST(CharacterValue, ReadsOneDigitOrZero) {
    // The position counts from 0, so 3 is the digit in "COM2:". A colon there, or the end of the
    // text, gives 0.
    EXPECT_EQ(CharacterValue("COM2:", 3), 2);
    EXPECT_EQ(CharacterValue("COM:", 3), 0);
    EXPECT_EQ(CharacterValue("COM", 3), 0);
}

}  // namespace
}  // namespace kit
