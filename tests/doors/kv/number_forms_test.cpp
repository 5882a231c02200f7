/*
 * Checks how a number becomes text: a place as an ordinal and an average as a short decimal. Each
 * half pairs a case struct with one parameterised test, so a further rule takes just another row
 * in its table.
 */
#include "doors/kv/number_forms.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace kv {
namespace {

struct OrdinalCase {
    int N;
    const char* Text;
    friend void PrintTo(const OrdinalCase& c, std::ostream* os) { *os << c.N << " as " << c.Text; }
};

class Ordinal : public ::testing::TestWithParam<OrdinalCase> {};

TEST_P(Ordinal, TakesItsSuffixFromTheLastDigits) {
    EXPECT_EQ(OrdinalText(GetParam().N), GetParam().Text);
}

// The last two digits decide before the last one: 11, 12 and 13 take th, and so do 111 and 113,
// while 21 and 101 go back to st. The text starts with a blank, and 0 gets no suffix.
INSTANTIATE_TEST_SUITE_P(Kivo, Ordinal,
                         ::testing::Values(OrdinalCase{1, " 1st"}, OrdinalCase{2, " 2nd"},
                                           OrdinalCase{3, " 3rd"}, OrdinalCase{4, " 4th"},
                                           OrdinalCase{11, " 11th"}, OrdinalCase{12, " 12th"},
                                           OrdinalCase{13, " 13th"}, OrdinalCase{21, " 21st"},
                                           OrdinalCase{22, " 22nd"}, OrdinalCase{101, " 101st"},
                                           OrdinalCase{111, " 111th"}, OrdinalCase{113, " 113th"},
                                           OrdinalCase{0, " 0"}),
                         kit::testing::PrintedName());

struct AverageCase {
    float Average;
    const char* Text;
    friend void PrintTo(const AverageCase& c, std::ostream* os) { *os << "as " << c.Text; }
};

class Average : public ::testing::TestWithParam<AverageCase> {};

TEST_P(Average, FillsFiveCharactersCutNotRounded) {
    EXPECT_EQ(FormatAverage(GetParam().Average), GetParam().Text);
}

// Decimals give way as the whole part grows: 27.5 shows two, 183.5 one. Below 1 the leading zero
// goes, leaving room for three, as in .500. Zero is the exception, two characters long.
INSTANTIATE_TEST_SUITE_P(Kivo, Average,
                         ::testing::Values(AverageCase{27.5f, "27.50"}, AverageCase{29, "29.00"},
                                           AverageCase{27.333334f, "27.33"},
                                           AverageCase{183.5f, "183.5"}, AverageCase{684, "684.0"},
                                           AverageCase{0, " 0"}, AverageCase{.5f, ".500"}),
                         kit::testing::PrintedName());

}  // namespace
}  // namespace kv
