/*
 * Pins down how numbers become text, how doubles round to int, and how text is read as a number,
 * chiefly at the edges: signs, digit limits, infinities, NaN and malformed input.
 */
#include "kit/base/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace kit {
namespace {

// A blank stands where a minus would. Singles keep seven significant digits, so 27.333334 loses
// its last one, and 12345678, with eight digits before the point, turns to the exponent form
// 1.234568E+07.
TEST(NumberText, WritesSinglesWithASignPlaceAndNoLeadingZero) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, " 0"},
        {0.5f, " .5"},
        {31.5f, " 31.5"},
        {-3.0f, "-3"},
        {-0.25f, "-.25"},
        {12.0f, " 12"},
        {29.0f, " 29"},
        {27.333334f, " 27.33333"},
        {1.234f, " 1.234"},
        {1000000.0f, " 1000000"},
        {12345678.0f, " 1.234568E+07"},
        {0.001f, " .001"},
        {684.0f, " 684"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, WritesIntegersAndDoubles) {
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(-12), "-12");
    EXPECT_EQ(NumberText(std::int16_t{49}), " 49");
    EXPECT_EQ(NumberText(999.0), " 999");
    EXPECT_EQ(NumberText(1234567890.0), " 1234567890");
}

// Infinity is written as the largest finite value of its type, with E for a single and D for a
// double; NaN becomes 0.
TEST(NumberText, WritesAnOverflowAsTheLargestValue) {
    const float big = std::numeric_limits<float>::infinity();
    EXPECT_EQ(NumberText(big), " 3.402823E+38");
    EXPECT_EQ(NumberText(-big), "-3.402823E+38");
    EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity()), " 1.797693134862316D+308");
    EXPECT_EQ(NumberText(std::numeric_limits<float>::quiet_NaN()), " 0");
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values beyond int stop at its
// limits.
TEST(RoundToInt, RoundsHalvesToEvenAndHoldsTheRange) {
    const struct {
        double value;
        int rounded;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-7.6, -8},
        {1e30, std::numeric_limits<int>::max()},
        {-1e30, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
}

// Reading stops at the first character that does not fit, and no number at all gives 0. An
// exponent letter without digits is ignored, so "7E" is 7; &H marks hexadecimal, so &H2F8 is 512 +
// 240 + 8 = 760.
TEST(NumericValue, ReadsTheNumberAtTheStart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {"  42", 42},  {"2400 ", 2400},  {"-1", -1},  {" 0", 0},
        {"abc", 0},     {"12abc", 12}, {"3.5x", 3.5},    {".5", 0.5}, {"1E3", 1000},
        {"&H2F8", 760}, {"-", 0},      {"19200", 19200}, {"7E", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kit
