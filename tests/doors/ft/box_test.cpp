/*
 * Pins down the exact bytes of the box drawn around a note: rules, footer, text rows and the three
 * kinds of title. Coloured lines carry @X codes that take no room on the screen, so widths are
 * measured after WithoutCodes has removed them. The fixed strings show the layout for ordinary
 * names, and the later tests push the names until something has to give way.
 */
#include "doors/ft/box.h"

#include <gtest/gtest.h>

#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using testing::WithoutCodes;

TEST(BoxLines, RulesAndFootersAreSeventyNineColumns) {
    // One corner, 77 bars and one corner make 79.
    EXPECT_EQ(TopLine(), "\xD5" + std::string(77, '\xCD') + "\xB8");
    EXPECT_EQ(JointLine(), "\xC6" + std::string(77, '\xCD') + "\xB5");
    EXPECT_EQ(BottomLine(), "\xD4" + std::string(77, '\xCD') + "\xBE");
    // Without its codes the footer is 2 + 61 + 13 + 3 = 79 columns.
    EXPECT_EQ(Footer(true), "\xB3o" + std::string(61, ' ') + "@X7EFlitnote 2.0e@X70 o\xB3");
    EXPECT_EQ(Footer(false), "\xB3o" + std::string(61, ' ') + "Flitnote 2.0e o\xB3");
}

TEST(BoxLines, RowsAlternatePunchHolesAndCarryBandsEveryThreeRows) {
    const std::string text = "Hello";
    // Five letters and 68 blanks fill the 73 columns between the left margin of four and the
    // closing two.
    const std::string pad(68, ' ');
    // Odd rows show the "o" holes and even rows blanks. A colour code appears on rows 1, 4, 7 and
    // so on, alternating @X20 and @X70; rows 2 and 3 carry none and stay in the band begun on row
    // 1.
    const struct {
        int row;
        std::string coloured;
    } cases[] = {
        {1, "@X20\xB3o  Hello" + pad + "o\xB3"},  {2, "\xB3   Hello" + pad + " \xB3"},
        {3, "\xB3o  Hello" + pad + "o\xB3"},      {4, "@X70\xB3   Hello" + pad + " \xB3"},
        {7, "@X20\xB3o  Hello" + pad + "o\xB3"},  {10, "@X70\xB3   Hello" + pad + " \xB3"},
        {13, "@X20\xB3o  Hello" + pad + "o\xB3"}, {16, "@X70\xB3   Hello" + pad + " \xB3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextRow(c.row, text, true), c.coloured) << c.row;
        EXPECT_EQ(TextRow(c.row, text, false), WithoutCodes(c.coloured)) << c.row;
    }
}

TEST(BoxTitles, DeliveryTitleReadsFlitnoteForFromOn) {
    // Frame and text take 55 columns, so 20 blanks and the closing four reach 79. The plain title
    // closes with two columns and therefore needs 22 blanks.
    EXPECT_EQ(
        DeliveryTitle("Jane Doe", "John Smith", "12-23-2026"),
        "\xB3o  @X7EFlitnote @X70for @X79Jane Doe@X70 from @X79John Smith@X70 On @X7912-23-2026" +
            std::string(20, ' ') + "@X70  o\xB3");
    EXPECT_EQ(PlainTitle("Jane Doe", "John Smith", "12-23-2026"),
              "\xB3o  Flitnote for Jane Doe from John Smith On 12-23-2026" + std::string(22, ' ') +
                  "o\xB3");
    EXPECT_EQ(HeadlineTitle("John Smith", "12-23-2026"),
              "\xB3o  @XFCHeadline! @X70from the terminal of @X7AJohn Smith" +
                  std::string(20, ' ') + "@X7912-23-2026@X70  o\xB3");
}

// The coloured title leaves the recipient out once it would measure more
// than 75 columns with the frame, the plain title once it would be longer
// than 75 without the closing "o" and bar.
TEST(BoxTitles, LongRecipientIsLeftOutAtItsBoundary) {
    const std::string sender = "John Smith";
    const struct {
        std::size_t recipientLength;
        bool colouredNamed, plainNamed;
    } cases[] = {{24, true, true}, {25, false, true}, {28, false, true}, {29, false, false}};
    for (const auto& c : cases) {
        const std::string recipient(c.recipientLength, 'r');
        const std::string coloured = WithoutCodes(DeliveryTitle(recipient, sender, "12-23-2026"));
        const std::string plain = PlainTitle(recipient, sender, "12-23-2026");
        EXPECT_EQ(
            coloured.find("Flitnote for " + recipient + " from John Smith On") != std::string::npos,
            c.colouredNamed)
            << coloured;
        // Both forms are looked for, so a title that matches neither fails as well. The shortened
        // coloured title keeps two blanks after "Flitnote", the plain one a single blank.
        EXPECT_EQ(coloured.find("Flitnote  from John Smith On 12-23-2026") != std::string::npos,
                  !c.colouredNamed)
            << coloured;
        EXPECT_EQ(
            plain.find("Flitnote for " + recipient + " from John Smith On") != std::string::npos,
            c.plainNamed)
            << plain;
        EXPECT_EQ(plain.find("Flitnote from John Smith On 12-23-2026") != std::string::npos,
                  !c.plainNamed)
            << plain;
    }
}

TEST(BoxTitles, EveryTitleKeepsSeventyNineColumnsWhateverTheNames) {
    const struct {
        std::string recipient, sender;
    } cases[] = {
        {"Al", "Bo"},
        {"Jane Doe", "John Smith"},
        {std::string(30, 'R'), std::string(30, 'S')},
        {std::string(30, 'R'), std::string(60, 'S')},
        {"", ""},
    };
    for (const auto& c : cases) {
        for (const std::string& line : {DeliveryTitle(c.recipient, c.sender, "12-23-2026"),
                                        PlainTitle(c.recipient, c.sender, "12-23-2026"),
                                        HeadlineTitle(c.sender, "12-23-2026")}) {
            EXPECT_EQ(WithoutCodes(line).size(), kBoxWidth) << line;
        }
    }
}

TEST(BoxTitles, SenderTooLongForTheLineIsCutAndTheDateStays) {
    const std::string sender(60, 'S');
    // The fixed text takes 35 columns, the date 10 and the close 4, which leaves 30 of the 60
    // letters.
    EXPECT_EQ(
        WithoutCodes(HeadlineTitle(sender, "12-23-2026")),
        "\xB3o  Headline! from the terminal of " + std::string(30, 'S') + "12-23-2026  o\xB3");
    // Here 19 columns before the sender and 18 after leave room for 42. Even a recipient as short
    // as "Jane" is dropped before the sender is cut.
    EXPECT_EQ(WithoutCodes(DeliveryTitle("Jane", sender, "12-23-2026")),
              "\xB3o  Flitnote  from " + std::string(42, 'S') + " On 12-23-2026  o\xB3");
}

}  // namespace
}  // namespace ft
