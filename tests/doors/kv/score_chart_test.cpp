/*
 * Checks the score chart twice for each score: first as text with its @X colour codes, then as the
 * cells a local screen shows on row 5 from column 61. The two must agree, so a case holds both
 * forms and the place and colour of the highlighted score.
 */
#include "doors/kv/score_chart.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

struct ChartCase {
    int Score;
    const char* Text;
    const char* Shown;  // row 5 from column 61
    int Column;         // where the score stands out
    int Attribute;
    friend void PrintTo(const ChartCase& c, std::ostream* os) { *os << "score " << c.Score; }
};

class ScoreChart : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ScoreChart, ShowsTheScoreBetweenItsNeighbours) {
    const ChartCase& c = GetParam();
    EXPECT_EQ(ScoreChartText(c.Score), c.Text);

    kit::testing::TestDoor t;
    t.StartLocal(1);
    ShowScoreChart(t.door, c.Score);
    // substr counts from 0, so 60 is column 61. Row drops trailing blanks, which is why the case
    // for 684 expects none of the four at the end of its text.
    EXPECT_EQ(t.Row(5).substr(60), c.Shown);
    EXPECT_EQ(t.Attribute(5, c.Column), c.Attribute);
    EXPECT_EQ(t.Attribute(5, 61), 0x07);
}

// Each text fills 14 cells. A two-digit score after "..00.." stands at 61 + 6 = 67, but 684
// follows "..184..", seven cells, and so stands at 68. 35 lies between the neighbours 34 and 59
// and gets the oops text.
INSTANTIATE_TEST_SUITE_P(
    Kivo, ScoreChart,
    ::testing::Values(
        ChartCase{1, "@X07..@X0700@X07..@X0E01@X07..@X0702@X07..", "..00..01..02..", 67, 0x0E},
        ChartCase{2, "@X07..@X0701@X07..@X0E02@X07..@X0703@X07..", "..01..02..03..", 67, 0x0E},
        ChartCase{29, "@X07..@X0728@X07..@X0E29@X07..@X0734@X07..", "..28..29..34..", 67, 0x0E},
        ChartCase{34, "..29..@X0A34@X07..59..", "..29..34..59..", 67, 0x0A},
        ChartCase{59, "..34..@X0C59@X07..184.", "..34..59..184.", 67, 0x0C},
        ChartCase{184, "..59..@X0B184@X07..684", "..59..184..684", 67, 0x0B},
        ChartCase{684, "..184..@X8D684@X07    ", "..184..684", 68, 0x8D},
        ChartCase{35, "....@X0Doops!@X07.....", "....oops!.....", 65, 0x0D}),
    kit::testing::PrintedName());

}  // namespace
}  // namespace kv
