/*
 * Drives ComposeMessage with typed keys and checks what it stores, what it echoes and how it ends.
 * Compose queues the keys, runs the composer on a local board and returns the Message; the tests
 * then read its slots, BoxRows and Abandoned, or the rows of the screen. A carriage return ends a
 * typed line, while text without one shows that the composer wrapped by itself.
 */
#include "doors/ft/compose.h"

#include <gtest/gtest.h>

#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using testing::FtBoard;

// Builds typed input, each numbered line ending in a carriage return; whatever is in "more"
// follows as given, such as the command that ends the note.
std::vector<std::string> Lines(int count, std::vector<std::string> more = {}) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n)
        lines.push_back("line " + std::to_string(n) + "\r");
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The same numbered lines as they should be stored, without the carriage return.
std::vector<std::string> Texts(int count) {
    std::vector<std::string> texts;
    for (int n = 1; n <= count; ++n)
        texts.push_back("line " + std::to_string(n));
    return texts;
}

// The composer run over typed lines; fails the test when it waits for more.
Message Compose(FtBoard& board, const std::vector<std::string>& typed) {
    board.t.StartLocal();
    board.Answers(typed);
    Message message;
    const FtState state = board.State();
    // Run yields a value when the door ends early, so a false result means the composer returned
    // by itself.
    EXPECT_FALSE(board.t.Run([&] { message = ComposeMessage(board.t.door, state); }))
        << "the composer asked for more than was typed";
    return message;
}

TEST(ComposeMessage, EndsOnSaveAbandonAndTheFifteenthLine) {
    // Nine stored lines and a save on line ten keep the 10-row box; ten stored lines and a save on
    // line eleven need 16 rows, so the line reached decides and not the lines kept. A line holding
    // "/S" is dropped whole, and "/x" abandons even inside a word. After fifteen lines a question
    // follows, where Enter counts as yes and "N" throws the note away.
    const struct {
        std::string name;
        std::vector<std::string> typed;
        std::vector<std::string> slots;  // from slot 1; the rest are empty
        int boxRows;
        bool abandoned;
    } cases[] = {
        {"save at once", {"/S\r"}, {}, 10, false},
        {"line ending in save is dropped", {"Hello\r", "world /S\r"}, {"Hello"}, 10, false},
        {"small save", {"Hello\r", "/s\r"}, {"Hello"}, 10, false},
        {"abandon inside a word", {"Hello\r", "fox/xes\r"}, {}, 10, true},
        {"capital abandon", {"/X\r"}, {}, 10, true},
        {"save on line ten", Lines(9, {"/S\r"}), Texts(9), 10, false},
        {"save on line eleven", Lines(10, {"/S\r"}), Texts(10), 16, false},
        {"fifteen lines, No", Lines(15, {"N\r"}), {}, 16, true},
        {"fifteen lines, small no", Lines(15, {"n\r"}), {}, 16, true},
        {"fifteen lines, Enter", Lines(15, {"\r"}), Texts(15), 16, false},
        {"fifteen lines, Yes", Lines(15, {"Y\r"}), Texts(15), 16, false},
        {"fifteenth line saves", Lines(14, {"last /S\r"}), Texts(14), 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FtBoard board;
        const Message message = Compose(board, c.typed);
        std::vector<std::string> expected = c.slots;
        // Fills the list up with empty strings, so slots that should have stayed unused are
        // compared too.
        expected.resize(kSlotCount);
        EXPECT_EQ(std::vector<std::string>(message.Slots.begin(), message.Slots.end()), expected);
        EXPECT_EQ(message.BoxRows, c.boxRows);
        EXPECT_EQ(message.Abandoned, c.abandoned);
    }
}

// The box goes into another caller's file and the sysop's log: controls and
// 155 are neither stored nor echoed; CP437 characters and @ codes are.
TEST(ComposeMessage, OnlyTextIsStoredAndEchoed) {
    FtBoard board;
    // The literal is split after \x1b and \x07 because a hex escape would take in the "c" or "d"
    // that follows. The line feed does not end the line, and in the second line the backspace
    // removes the "x".
    const Message message = Compose(board, {"a\tb\x1b"
                                            "c\x01\x1a\n\x07"
                                            "d\x9b\xcd\xb3!\r",
                                            "abx\bc @X1Fblue\r", "/S\r"});
    EXPECT_EQ(message.Slot(1), "abcd\xcd\xb3!");
    EXPECT_EQ(message.Slot(2), "abc @X1Fblue");
    EXPECT_EQ(board.t.Row(6), "  1: abcd\xcd\xb3!");
}

TEST(ComposeMessage, SeventyFirstCharacterWrapsAfterTheRightmostBlank) {
    FtBoard board;
    // These 61 characters and the ten of "carried..k" make 71, so the last key causes the wrap.
    // Everything after the rightmost blank moves to line two, where "on" is added to it.
    const std::string first = std::string(30, 'a') + " " + std::string(29, 'b') + " ";  // 61
    const Message message = Compose(board, {first + "carried..k", "on\r", "/S\r"});
    EXPECT_EQ(message.Slot(1), first);
    EXPECT_EQ(message.Slot(2), "carried..kon");
    // Slot 1 keeps the blank at its end, but the screen row is compared without it.
    EXPECT_EQ(board.t.Row(6), "  1: " + first.substr(0, 60));
    EXPECT_EQ(board.t.Row(7), "  2: carried..kon");
}

TEST(ComposeMessage, LineWithoutBlankEndsAtSeventyOneCharacters) {
    FtBoard board;
    const std::string word(71, 'w');
    // No carriage return follows the word: the 71st character ends the line, and "next" already
    // belongs to line two.
    const Message message = Compose(board, {word, "next\r", "/S\r"});
    EXPECT_EQ(message.Slot(1), word);
    EXPECT_EQ(message.Slot(2), "next");
    EXPECT_EQ(board.t.Row(6), "  1: " + word);
}

TEST(ComposeMessage, WrapOnTheFifteenthLineFillsSlotSixteen) {
    FtBoard board;
    // 65 + 6 characters reach 71 on the last line, and the wrapped word goes to slot 16 instead of
    // opening a sixteenth prompt. The final carriage return answers the question that follows.
    const Message message = Compose(board, Lines(14, {std::string(65, 'x') + " tail.", "\r"}));
    EXPECT_EQ(message.Slot(15), std::string(65, 'x') + " ");
    EXPECT_EQ(message.Slot(16), "tail.");
    EXPECT_EQ(message.BoxRows, 16);
    EXPECT_FALSE(message.Abandoned);
}

TEST(ComposeMessage, ShowsTheHeadingRulerAndLinePrompts) {
    FtBoard board;
    Compose(board, {"Hi\r", "/S\r"});
    EXPECT_EQ(board.t.Row(1), "Flitnote 2.0e");
    EXPECT_EQ(board.t.Row(3), "         You may enter up to 15 lines.");
    EXPECT_EQ(board.t.Row(4), "         On a blank line, type /X to abort - /S to save");
    // The ruler has 34 + 2 + 34 = 70 columns between its brackets and begins above the first typed
    // character, since the prompt "  1: " is as wide as the text before the dashes.
    EXPECT_EQ(board.t.Row(5), "    (" + std::string(34, '-') + "||" + std::string(34, '-') + ")");
    EXPECT_EQ(board.t.Row(6), "  1: Hi");
    EXPECT_EQ(board.t.Row(7), "  2: /S");
}

}  // namespace
}  // namespace ft
