/*
 * Checks the door's user search: the order in which users are taken, what matches, the count at
 * the end and the stops at the More prompt. Most tests write a user file, let Search type the
 * answers into SearchUsers, and then read the result off the screen. With the alias switch on, the
 * first answer chooses names or aliases and the second is the search text; with it off, the search
 * text comes first.
 */
#include "doors/ft/search.h"

#include <gtest/gtest.h>

#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using testing::BoardSetup;
using testing::FtBoard;
using testing::UserRecordBytes;

// The rows of the screen that are exactly one of the given texts, in order.
std::vector<std::string> RowsAmong(const FtBoard& board, const std::vector<std::string>& texts) {
    // The result follows the screen from top to bottom, not the order of texts, so comparing it
    // checks the listing's order as well. A row must equal a text in full; one with anything else
    // on it is passed over.
    std::vector<std::string> found;
    for (int row = 1; row <= 23; ++row) {
        const std::string shown = board.t.Row(row);
        if (std::find(texts.begin(), texts.end(), shown) != texts.end()) found.push_back(shown);
    }
    return found;
}

void Search(FtBoard& board, const std::vector<std::string>& typed) {
    board.t.StartLocal();
    board.Answers(typed);
    const FtState state = board.State();
    // As the answers are all queued beforehand, they must cover each prompt the search shows, the
    // More prompts included.
    EXPECT_FALSE(board.t.Run([&] { SearchUsers(board.t.door, state); }))
        << "the search asked for more than was typed";
}

// The numbers of the users in the order the search takes them.
std::vector<int> OrderOf(bool byAlias, const std::vector<int>& numbers) {
    std::vector<BoardUser> users;
    // Names and aliases are left blank, so the order can come only from the numbers and byAlias.
    for (const int number : numbers)
        users.push_back({number, "", ""});
    std::vector<int> order;
    for (const BoardUser& user : SearchOrder(byAlias, users))
        order.push_back(user.Number);
    return order;
}

TEST(SearchOrder, NamesInRecordOrderAliasesEvenRecordsFirst) {
    EXPECT_EQ(OrderOf(false, {1, 2, 3, 4, 5}), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(OrderOf(true, {1, 2, 3, 4, 5}), (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_EQ(OrderOf(true, {1}), (std::vector<int>{1}));
    EXPECT_TRUE(OrderOf(true, {}).empty());
    // The numbers count, not the places: a deleted user leaves a gap.
    EXPECT_EQ(OrderOf(true, {1, 3, 4, 7, 8}), (std::vector<int>{4, 8, 1, 3, 7}));
}

TEST(SearchUsers, NameSearchListsUpperCasedMatchesInRecordOrder) {
    FtBoard board;
    board.WriteUsers({UserRecordBytes("Jane Doe"), UserRecordBytes("Bob Brown"),
                      UserRecordBytes("Anna Lee", "Sly"), UserRecordBytes(""),
                      UserRecordBytes("Dan Smith")});
    Search(board, {"\r", "an\r"});
    // BOB BROWN is among the texts looked for although it lacks "AN", so that a wrong match would
    // turn up in the result and fail the comparison.
    EXPECT_EQ(
        RowsAmong(board, {"JANE DOE", "ANNA LEE", "DAN SMITH", "BOB BROWN", " 3 Matches Found."}),
        (std::vector<std::string>{"JANE DOE", "ANNA LEE", "DAN SMITH", " 3 Matches Found."}));
    EXPECT_EQ(board.t.door.Session.InputLine, "AN");
}

TEST(SearchUsers, AliasSearchReadsEvenRecordsBeforeOddOnes) {
    FtBoard board;
    std::vector<std::string> records;
    std::vector<std::string> aliases;
    for (int n = 1; n <= 5; ++n) {
        aliases.push_back("FOX " + std::to_string(n));
        // The names hold no "fox", so these five matches can come only from the aliases.
        records.push_back(UserRecordBytes("User " + std::to_string(n), "Fox " + std::to_string(n)));
    }
    board.WriteUsers(records);
    Search(board, {"a\r", "fox\r"});
    EXPECT_EQ(RowsAmong(board, aliases),
              (std::vector<std::string>{"FOX 2", "FOX 4", "FOX 1", "FOX 3", "FOX 5"}));
    EXPECT_NE(board.Screen().find(" 5 Matches Found."), std::string::npos);
}

TEST(SearchUsers, WithoutTheAliasSwitchNamesAreSearchedWithoutAsking) {
    FtBoard board(BoardSetup{.AliasSwitch = "N"});
    board.WriteUsers({UserRecordBytes("Tom Hill", "Fox")});
    // Only the search text is typed, as no question comes before it. "fox" is in the alias alone,
    // so the name search must count 0.
    Search(board, {"fox\r"});
    EXPECT_EQ(board.Screen().find("[N]ame or [A]lias"), std::string::npos);
    EXPECT_NE(board.Screen().find("Enter partial Name."), std::string::npos);
    EXPECT_NE(board.Screen().find(" 0 Matches Found."), std::string::npos);
}

TEST(SearchUsers, EmptySearchTextReturnsWithoutACount) {
    FtBoard board;
    board.WriteUsers({UserRecordBytes("Tom Hill")});
    // The first Enter answers the name or alias question; the blanks are then the search text and
    // count as empty.
    Search(board, {"\r", "   \r"});
    EXPECT_EQ(board.Screen().find("Matches Found."), std::string::npos);
}

TEST(SearchUsers, MissingUserFileListsNothing) {
    FtBoard board;
    // No WriteUsers came before, so there is no user file; the search must end with a count of 0
    // and not create one.
    Search(board, {"\r", "a\r"});
    EXPECT_NE(board.Screen().find(" 0 Matches Found."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(board.UserFile));
}

// Twenty matches fill the screen; the More prompt's answer decides the
// rest: No ends the listing, Yes clears the screen for a page more, and
// Continuous clears it once and lists all the rest.
TEST(SearchUsers, MoreAfterTwentyLines) {
    // The count is of the users listed, not of all 45 that match: No after the first 20 gives 20,
    // and Yes then No gives 41, as the second page runs from ANNA 121 to ANNA 141. After Yes or
    // Continuous, ANNA 120 must be gone, which shows that the screen was cleared.
    const struct {
        std::vector<std::string> answers;
        std::string count, lastShown, notShown;
    } cases[] = {
        {{"N"}, " 20 Matches Found.", "ANNA 120", "ANNA 121"},
        {{"Y", "N"}, " 41 Matches Found.", "ANNA 141", "ANNA 120"},
        {{"C"}, " 45 Matches Found.", "ANNA 145", "ANNA 120"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        FtBoard board(BoardSetup{.AliasSwitch = "N"});
        std::vector<std::string> records;
        // Numbers from 101 to 145 all have three digits, so no name is the beginning of another;
        // with 1 to 45, a search of the screen for "ANNA 4" would also find "ANNA 41".
        for (int n = 1; n <= 45; ++n)
            records.push_back(UserRecordBytes("Anna " + std::to_string(100 + n)));
        board.WriteUsers(records);
        // The More answers have no Enter after them, unlike the search text: the prompt takes a
        // single key.
        std::vector<std::string> typed{"anna\r"};
        typed.insert(typed.end(), c.answers.begin(), c.answers.end());
        Search(board, typed);
        const std::string screen = board.Screen();
        EXPECT_NE(screen.find(c.count), std::string::npos) << screen;
        EXPECT_NE(screen.find(c.lastShown), std::string::npos);
        EXPECT_EQ(screen.find(c.notShown), std::string::npos);
    }
}

}  // namespace
}  // namespace ft
