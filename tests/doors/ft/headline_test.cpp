/*
 * Checks PostHeadline by comparing the news file, the log and the counter file byte for byte. The
 * constants build the one item that most tests expect, from the box lines shared with the other
 * tests. Post types the answers, runs the headline and hands back the changed state, and the tests
 * then read the files from the board.
 */
#include "doors/ft/headline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/doors/ft/expected_box.h"
#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using namespace testing;

// Without its colour codes the title is 79 characters wide. Name and blanks share 30 of them: 10
// and 20 here, 8 and 22 for the alias Blue Fox further down.
const std::string kTitle = "\xB3o  @XFCHeadline! @X70from the terminal of @X7AJohn Smith" +
                           std::string(20, ' ') + "@X7912-23-2026@X70  o\xB3";
const std::string kRows = ExpectedRows({"Big news"}, 10, true);
const std::string kNewsItem =
    "@BREAKOFF@@CLS@@X70" + CrLfJoined({kTop, kTitle, kJoint}) + kRows +
    CrLfJoined({kColouredFooter, kBottom + "@X20", "@BREAKON@@MORE@@X02"});
// The log's copy has no @CLS@, ends its frame with @X00 in place of @X20, and puts @BREAKON@ and
// @MORE@ on lines of their own.
const std::string kLogItem = CrLfJoined({"@BREAKOFF@@X70", kTop, kTitle, kJoint}) + kRows +
                             CrLfJoined({kColouredFooter, kBottom + "@X00", "@BREAKON@", "@MORE@"});
const std::string kOldNews =
    CrLfJoined({"Old news 1", "Old news 2", "Old news 3", "Old news 4", "Old news 5"});

// The names of the files in the data directory.
std::set<std::string> DataFiles(const FtBoard& board) {
    // A set is used because a directory is listed in no fixed order.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(board.DataDir))
        names.insert(entry.path().filename().string());
    return names;
}

// PostHeadline over the typed answers; fails the test when it asks for more.
FtState Post(FtBoard& board, const std::vector<std::string>& typed) {
    board.t.StartLocal();
    board.Answers(typed);
    FtState state = board.State();
    // An exit code here means the call ended while the headline still waited for a key. Answers
    // that were typed but not used go unnoticed.
    EXPECT_FALSE(board.t.Run([&] { PostHeadline(board.t.door, state); }))
        << "the Headline asked for more than was typed";
    return state;
}

TEST(PostHeadline, AppendPutsTheItemAboveTheOldNews) {
    // A bare Enter at this question must act like A.
    for (const std::string mode : {"A\r", "a\r", "\r"}) {
        FtBoard board;
        board.Write("BBSNEWS.BBS", kOldNews);
        // The answers confirm the headline, decline the alias, choose the mode, give the text and
        // send it.
        const FtState state = Post(board, {"Y\r", "\r", mode, "Big news\r", "/S\r"});
        EXPECT_EQ(board.Read("BBSNEWS.BBS"), kNewsItem + kOldNews) << mode;
        EXPECT_EQ(board.Read("fnote.log"), kLogItem) << mode;
        EXPECT_EQ(board.Read("ft.dat"), "12-23-2026\r\n 1 \r\n") << mode;
        // Comparing the whole directory also catches a file that no other check names.
        EXPECT_EQ(DataFiles(board), (std::set<std::string>{"BBSNEWS.BBS", "fnote.log", "ft.dat"}))
            << "a temporary file stayed behind";
    }
}

TEST(PostHeadline, OverwriteLeavesOnlyTheItem) {
    FtBoard board;
    board.Write("BBSNEWS.BBS", kOldNews);
    const FtState state = Post(board, {"y\r", "n\r", "o\r", "Big news\r", "/S\r"});
    EXPECT_EQ(board.Read("BBSNEWS.BBS"), kNewsItem);
    // PostHeadline raises the count in the state it was given, not just in ft.dat.
    EXPECT_EQ(state.MessageCount, 1);
    EXPECT_NE(board.Screen().find("Sending Headline! from John Smith to: " + board.DataDir +
                                  "/BBSNEWS.BBS"),
              std::string::npos);
}

TEST(PostHeadline, AppendWithoutNewsMakesTheItemTheNews) {
    FtBoard board;
    Post(board, {"Y\r", "\r", "A\r", "Big news\r", "/S\r"});
    EXPECT_EQ(board.Read("BBSNEWS.BBS"), kNewsItem);
}

TEST(PostHeadline, UnderTheAliasTheItemNamesTheAlias) {
    FtBoard board;
    Post(board, {"Y\r", "Y\r", "O\r", "Hi\r", "/S\r"});
    // A missing news file becomes an empty list, so the size check below fails instead of the test
    // reading an empty optional.
    const auto news = CrLfLines(board.Read("BBSNEWS.BBS").value_or(""));
    ASSERT_GT(news.size(), 2u);
    // The item's first line holds the opening codes and the top of the box together, so the title
    // is at index 1.
    EXPECT_EQ(WithoutCodes(news[1]), "\xB3o  Headline! from the terminal of Blue Fox" +
                                         std::string(22, ' ') + "12-23-2026  o\xB3");
}

TEST(PostHeadline, NoOrAbandonWritesNothing) {
    // The first three runs refuse at the opening question, where Enter counts as no. The last one
    // goes as far as the text and abandons it with /X.
    const std::vector<std::vector<std::string>> runs = {
        {"N\r"}, {"n\r"}, {"\r"}, {"Y\r", "\r", "A\r", "/X\r"}};
    for (const auto& typed : runs) {
        FtBoard board;
        board.Write("BBSNEWS.BBS", kOldNews);
        const FtState state = Post(board, typed);
        EXPECT_EQ(board.Read("BBSNEWS.BBS"), kOldNews);
        // The old news must be the only file: neither the log nor ft.dat may be created.
        EXPECT_EQ(DataFiles(board), std::set<std::string>{"BBSNEWS.BBS"});
        EXPECT_EQ(state.MessageCount, 0);
    }
}

}  // namespace
}  // namespace ft
