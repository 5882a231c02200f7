/*
 * Checks how the door collects a message's recipients and which sender name the caller picks. The
 * fixture writes four user records and starts a local session; Enter then queues the typed
 * answers, runs EnterRecipients over them and hands back the list. Tests look both at that list
 * and at the screen, because a name that is not found shows only there. AskAlias needs no user
 * file, so its test makes a bare board for each answer.
 */
#include "doors/ft/recipients.h"

#include <gtest/gtest.h>

#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using testing::FtBoard;
using testing::UserRecordBytes;

class RecipientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Record numbers count from 1 in this order. Records 1 and 2 differ only in case, which
        // shows that the lookup is exact, and record 3 has the empty name that a blank answer must
        // not match.
        board.WriteUsers({UserRecordBytes("JANE DOE"), UserRecordBytes("Jane Doe", "Blue Fox"),
                          UserRecordBytes(""), UserRecordBytes("Tom Hill")});
        board.t.StartLocal();
    }

    // Entry over the typed answers; fails the test when it asks for more.
    std::vector<Recipient> Enter(const std::vector<std::string>& typed) {
        board.Answers(typed);
        std::vector<Recipient> recipients;
        const FtState state = board.State();
        // An exit code from Run counts as a failure here; recipients is filled only when
        // EnterRecipients returns.
        EXPECT_FALSE(board.t.Run([&] { recipients = EnterRecipients(board.t.door, state); }))
            << "entry asked for more than was typed";
        return recipients;
    }

    FtBoard board;
};

TEST_F(RecipientsTest, NamesAreProperCasedAndLookedUpExactly) {
    const auto recipients = Enter({"  jane DOE \r", "TOM HILL\r", "\r"});
    ASSERT_EQ(recipients.size(), 2u);
    EXPECT_EQ(recipients[0].Name, "Jane Doe");
    EXPECT_EQ(recipients[0].Record, 2);
    EXPECT_EQ(recipients[1].Name, "Tom Hill");
    EXPECT_EQ(recipients[1].Record, 4);
    EXPECT_NE(board.Screen().find("Looking for User...Found!"), std::string::npos);
}

// A blank answer is nobody, not the deleted record; the same slot is asked again.
TEST_F(RecipientsTest, BlankAnswerIsNotFoundAndTheSlotIsAskedAgain) {
    const auto recipients = Enter({"   \r", "nobody\r", "blue fox\r", "\r"});
    EXPECT_EQ(recipients.size(), 1u);
    const std::string screen = board.Screen();
    std::size_t notFound = 0;
    for (std::size_t at = 0;
         (at = screen.find("Looking for User...Not Found!", at)) != std::string::npos; ++at)
        ++notFound;
    EXPECT_EQ(notFound, 2u) << screen;
    // The first and last places are equal only if the prompt for slot 2 is on the screen no more
    // than once, so the two failed answers did not move entry on to it.
    EXPECT_EQ(screen.find(" 2: "), screen.rfind(" 2: ")) << screen;
}

TEST_F(RecipientsTest, EnterAfterNotFoundEndsTheListWithoutThatName) {
    EXPECT_TRUE(Enter({"Jane Doe\r", "nobody\r", "\r"}).size() == 1);
    EXPECT_TRUE(Enter({"\r"}).empty());
}

TEST_F(RecipientsTest, TenFoundEndsEntryWithoutAnEleventhPrompt) {
    // No closing Enter is typed, so an eleventh prompt would run out of answers and fail in Enter.
    // The same user may be listed more than once.
    const auto recipients = Enter(std::vector<std::string>(10, "jane doe\r"));
    ASSERT_EQ(recipients.size(), 10u);
    for (const Recipient& r : recipients)
        EXPECT_EQ(r.Record, 2);
    EXPECT_NE(board.Screen().find(" 10: "), std::string::npos);
}

// A user file of no kind the door reads finds nobody, and the caller is
// told which file it is; the log says why.
TEST_F(RecipientsTest, AnUnreadableUserFileIsToldAndFindsNobody) {
    board.Dir.WriteFile("users.dat", "Dear sysop,\r\nthe users are elsewhere.\r\n");
    EXPECT_TRUE(Enter({"jane doe\r", "\r"}).empty());
    std::string shown;
    // The rows are joined without line feeds, unlike in Screen, so that a message running over the
    // end of a row is still found whole.
    for (int row = 1; row <= 23; ++row)
        shown += board.t.Row(row);
    EXPECT_NE(shown.find("Looking for User...Not Found!"), std::string::npos) << shown;
    EXPECT_NE(shown.find("User file ( " + board.UserFile +
                         " ) could not be read; the door's log says why."),
              std::string::npos)
        << shown;
}

TEST(AskAlias, YesGivesTheAliasAnythingElseTheName) {
    const struct {
        std::string answer, sender;
    } cases[] = {
        {"y\r", "Blue Fox"}, {"Y\r", "Blue Fox"}, {"n\r", "John Smith"}, {"\r", "John Smith"}};
    for (const auto& c : cases) {
        FtBoard board;
        board.t.StartLocal();
        board.Answers({c.answer});
        std::string sender;
        const FtState state = board.State();
        board.t.Run([&] { sender = AskAlias(board.t.door, state); });
        EXPECT_EQ(sender, c.sender) << c.answer;
        // The question must leave the full printable set allowed, or the next input would be held
        // to fewer keys.
        EXPECT_EQ(board.t.door.Session.AllowedKeys, state.PrintableKeys);
    }
}

}  // namespace
}  // namespace ft
