/*
 * Runs deliveries on a fresh board and compares the bytes left in its files with the boxes and log
 * entries expected. Some tests call the delivery functions directly; those on SendFlitnoteTest
 * feed a whole typed session through SendFlitnote, so the answers must stand in the order of the
 * prompts. A recipient's file is named after the user number, while fnote.log and ft.dat take the
 * entries and the count for all recipients. A Read that gives nothing means the file was not
 * written.
 */
#include "doors/ft/deliver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "doors/ft/send_note.h"
#include "tests/doors/ft/expected_box.h"
#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using namespace testing;

// The board's clock has to stand on this day, since the date is part of the expected titles; the
// ft.dat expectations spell it out again.
const std::string kDate = "12-23-2026";

// Slots count from 1, so lines[0] goes to Slot(1). The box height is set apart from the number of
// lines: two lines still make a box of 10 rows.
Message Note(std::vector<std::string> lines, int boxRows = 10) {
    Message message;
    for (std::size_t i = 0; i < lines.size(); ++i)
        message.Slot(static_cast<int>(i) + 1) = lines[i];
    message.BoxRows = boxRows;
    return message;
}

std::string ColouredTitle(const std::string& recipient, const std::string& sender) {
    return ExpectedDeliveryTitle(recipient, sender, kDate);
}

// The blanks fill the title to 77 columns and the right edge adds 2, making 79. For Jane Doe from
// John Smith the title is 55 long and gets 22 blanks. The two names may have 40 characters
// together; more would make the unsigned subtraction wrap round.
std::string PlainTitle(const std::string& recipient, const std::string& sender) {
    const std::string title =
        "\xB3o  Flitnote for " + recipient + " from " + sender + " On " + kDate;
    return title + std::string(77 - title.size(), ' ') + "o\xB3";
}

// Four lines stand before the rows and four after, so a box of 16 rows makes the 24 lines checked
// for 3.bbs below.
std::string PlainCopy(const std::string& title, const std::string& rows) {
    return CrLfJoined({"@BREAKOFF@", kTop, title, kJoint}) + rows +
           CrLfJoined({kPlainFooter, kBottom, "@BREAKON@", "@MORE@"});
}

TEST(DeliverMessage, AppendsTheColouredBoxToTheRecordFileAndTheLog) {
    FtBoard board;
    board.t.StartLocal();
    FtState state = board.State();
    state.MessageCount = 5;
    const Message message = Note({"Hello Jane,", "See you at noon."});
    const Recipient jane{"Jane Doe", 7};

    std::vector<Delivery> deliveries;
    board.t.Run([&] {
        // Two deliveries to one file show that the second is added after the first, not put in its
        // place.
        for (int copy = 0; copy < 2; ++copy)
            deliveries.push_back(
                DeliverMessage(board.t.door, state, message, jane, "John Smith", ".bbs"));
    });
    EXPECT_EQ(deliveries, std::vector<Delivery>(2, Delivery::Delivered));

    const std::string rows = ExpectedRows({"Hello Jane,", "See you at noon."}, 10, true);
    const std::string copy = ExpectedColouredCopy(ColouredTitle("Jane Doe", "John Smith"), rows);
    EXPECT_EQ(board.Read("7.bbs"), copy + copy);
    const std::string entry =
        ExpectedLogEntry("The following sent from John Smith to file " + board.DataDir + "/7.bbs.",
                         ColouredTitle("Jane Doe", "John Smith"), rows);
    EXPECT_EQ(board.Read("fnote.log"), entry + entry);
    EXPECT_FALSE(board.Read("7.ans"));
    // The count in the state goes on from the 5 set above, while the one in ft.dat covers just
    // these two deliveries.
    EXPECT_EQ(state.MessageCount, 7);
    // Counted on file at once: a caller who hangs up now is counted.
    EXPECT_EQ(board.Read("ft.dat"), "12-23-2026\r\n 2 \r\n");
}

TEST(ShowDelivery, NamesTheRecipientAndSaysWhatWentWrong) {
    const struct {
        Delivery delivery;
        std::string shown;
    } cases[] = {
        {Delivery::Delivered, "Jane Doe\n"},
        {Delivery::DeliveredUnlogged, "Jane Doe\nDelivered, but the log could not be written!"},
        {Delivery::Undelivered, "Sorry, the Flitnote to Jane Doe could not be delivered!"},
    };
    for (const auto& c : cases) {
        FtBoard board;
        board.t.StartLocal();
        board.t.Run([&] { ShowDelivery(board.t.door, {"Jane Doe", 7}, c.delivery); });
        EXPECT_NE(board.Screen().find(c.shown), std::string::npos) << board.Screen();
    }
}

// A recipient's file that cannot take the box (a directory in its place; on
// a full disk the append is cut back off), or a link someone put in its
// place: nothing is stored, logged or counted for that recipient.
TEST(DeliverMessage, ABoxThatCannotBeStoredIsNotLoggedOrCounted) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a directory");
        FtBoard board;
        board.t.StartLocal();
        FtState state = board.State();
        const std::filesystem::path box = board.Root / "data" / "7.bbs";
        if (link) {
            board.Dir.WriteFile("private.txt", "not the door's");
            std::filesystem::create_symlink(board.Root / "private.txt", box);
        } else {
            std::filesystem::create_directory(box);
        }
        const Message message = Note({"Hello Jane,"});

        // Starts at the opposite answer, so Undelivered can only come from the call.
        Delivery delivery = Delivery::Delivered;
        board.t.Run([&] {
            delivery = DeliverMessage(board.t.door, state, message, {"Jane Doe", 7}, "Tom", ".bbs");
        });
        EXPECT_EQ(delivery, Delivery::Undelivered);
        EXPECT_FALSE(board.Read("fnote.log"));
        EXPECT_FALSE(board.Read("ft.dat"));
        // The link's target must keep its text: a delivery that followed the link would have added
        // a box to it.
        if (link) {
            EXPECT_EQ(board.Dir.ReadFile("private.txt"), "not the door's");
        }
    }
}

class SendFlitnoteTest : public ::testing::Test {
protected:
    // Records count from 1, so Tom Hill gets 1.bbs and Jane Doe 2.bbs. Run must not report that
    // the door still wanted input after the last answer, so typed needs an entry for every prompt,
    // the closing key included.
    void Send(FtBoard& board, const std::vector<std::string>& typed) {
        board.WriteUsers({UserRecordBytes("Tom Hill"), UserRecordBytes("Jane Doe", "Jd")});
        board.t.StartLocal();
        board.Answers(typed);
        state = board.State();
        EXPECT_FALSE(board.t.Run([&] { SendFlitnote(board.t.door, state); }))
            << "sending asked for more than was typed";
    }
    FtState state;
};

TEST_F(SendFlitnoteTest, DeliveryKindYesWritesPlainAndColouredCopiesAndTheLogNamesBoth) {
    FtBoard board(BoardSetup{.DeliveryKind = "YES"});
    // Enter declines the alias, an empty recipient ends the list, /S sends the note and x answers
    // the pause.
    Send(board, {"\r", "jane doe\r", "\r", "Hi Jane\r", "/S\r", "x"});

    EXPECT_EQ(board.Read("2.bbs"), PlainCopy(PlainTitle("Jane Doe", "John Smith"),
                                             ExpectedRows({"Hi Jane"}, 10, false)));
    const std::string rows = ExpectedRows({"Hi Jane"}, 10, true);
    EXPECT_EQ(board.Read("2.ans"),
              ExpectedColouredCopy(ColouredTitle("Jane Doe", "John Smith"), rows));
    EXPECT_EQ(board.Read("fnote.log"),
              ExpectedLogEntry(
                  "The following sent from John Smith to file " + board.DataDir + "/2.bbs. & 2.ans",
                  ColouredTitle("Jane Doe", "John Smith"), rows));
    // Two files for one recipient still count as one note.
    EXPECT_EQ(board.Read("ft.dat"), "12-23-2026\r\n 1 \r\n");
}

TEST_F(SendFlitnoteTest, UnderAnAliasTheBoxSaysTheAliasAndTheLogTheName) {
    FtBoard board;
    Send(board, {"y\r", "tom hill\r", "jane doe\r", "\r", "Meet at six\r", "/S\r", "x"});

    const std::string rows = ExpectedRows({"Meet at six"}, 10, true);
    EXPECT_EQ(board.Read("1.bbs"),
              ExpectedColouredCopy(ColouredTitle("Tom Hill", "Blue Fox"), rows));
    EXPECT_EQ(board.Read("2.bbs"),
              ExpectedColouredCopy(ColouredTitle("Jane Doe", "Blue Fox"), rows));
    EXPECT_EQ(
        board.Read("fnote.log"),
        ExpectedLogEntry("The following sent from John Smith to file " + board.DataDir + "/1.bbs.",
                         ColouredTitle("Tom Hill", "Blue Fox"), rows) +
            ExpectedLogEntry(
                "The following sent from John Smith to file " + board.DataDir + "/2.bbs.",
                ColouredTitle("Jane Doe", "Blue Fox"), rows));
    EXPECT_NE(board.Screen().find("Sending Message from Blue Fox to:\nTom Hill\nJane Doe\n"),
              std::string::npos)
        << board.Screen();
    // One note to two recipients counts twice.
    EXPECT_EQ(state.MessageCount, 2);
}

TEST_F(SendFlitnoteTest, EnterAtTheFirstRecipientPromptReturnsWithoutComposerOrPause) {
    FtBoard board;
    // No key is given for a pause, so a pause here would leave the door waiting and fail the check
    // in Send.
    Send(board, {"\r", "\r"});
    EXPECT_EQ(board.Screen().find("You may enter up to 15 lines."), std::string::npos);
    EXPECT_EQ(board.Screen().find("Press"), std::string::npos);
    EXPECT_FALSE(board.Read("fnote.log"));
}

TEST_F(SendFlitnoteTest, AbandonedNoteDeliversNothingAndPauses) {
    FtBoard board;
    // The /x stands at the end of a typed line, in a small letter, and still abandons the note;
    // the last x is for the pause.
    Send(board, {"\r", "jane doe\r", "\r", "Oops /x\r", "x"});
    EXPECT_FALSE(board.Read("2.bbs"));
    EXPECT_FALSE(board.Read("fnote.log"));
    EXPECT_FALSE(board.Read("ft.dat"));
}

// Every line of a box shows 79 columns on the board, whatever the names.
TEST(DeliverMessage, EveryBoxLineIsSeventyNineColumnsForLongNames) {
    // The plain title takes 37 columns besides the names. The first three cases therefore fit into
    // 77, while the last two, with 60 and 80 characters of names, have to be shortened.
    const struct {
        std::string recipient, sender;
    } cases[] = {
        {"Al", "Bo"},
        {std::string(24, 'r'), "John Smith"},
        {std::string(25, 'r'), "John Smith"},
        {std::string(30, 'R'), std::string(30, 'S')},
        {std::string(30, 'R'), std::string(50, 'S')},
    };
    for (const auto& c : cases) {
        FtBoard board;
        board.t.StartLocal();
        FtState state = board.State();
        state.PlainCopies = true;
        const Message message = Note({std::string(71, 'm'), "", "short"}, 16);
        board.t.Run([&] { DeliverTo(board.t.door, state, message, {c.recipient, 3}, c.sender); });
        for (const std::string name : {"3.bbs", "3.ans"}) {
            const auto lines = CrLfLines(board.Read(name).value_or(""));
            // A missing file reads as no lines, and this count catches it where the loop below
            // would check nothing.
            EXPECT_EQ(lines.size(), name == "3.bbs" ? 24u : 22u) << name;
            for (const std::string& line : lines) {
                const std::size_t width = WithoutCodes(line).size();
                // Lines made of codes alone, such as @BREAKOFF@, show nothing and so have width 0.
                EXPECT_TRUE(width == 0 || width == 79) << name << ": " << line;
            }
        }
    }
}

}  // namespace
}  // namespace ft
