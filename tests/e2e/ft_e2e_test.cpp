// The message door as a sysop runs it on the sample board: a Flitnote sent
// through build/bin/ft on a pty, the delivered box shown the way a board
// shows it, and several nodes delivering to one user and leaving at once.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "kit/base/cp437.h"
#include "tests/doors/ft/expected_box.h"
#include "tests/support/door_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

using ft::testing::CrLfJoined;
using ft::testing::ExpectedColouredCopy;
using ft::testing::ExpectedDeliveryTitle;
using ft::testing::ExpectedLogEntry;
using ft::testing::ExpectedRows;

const std::string kFt = std::string(DOORKIT_BIN_DIR) + "/ft";
const std::string kSamples = std::string(DOORKIT_SOURCE_DIR) + "/samples";

// A copy of the sample board; the door runs in its top directory, on the
// board's clock.
class SampleBoard {
public:
    SampleBoard() { dir.CopyTree(kSamples); }
    Command FtCommand() const {
        Command command{.Argv = {kFt, "ft/ft.cfg", "LOCAL"}, .WorkDir = dir.Path().string()};
        clock.Put(command);
        return command;
    }
    std::optional<std::string> Data(const std::string& name) const {
        return dir.ReadFile("ft/data/" + name);
    }
    TempDir dir;
    DoorClock clock;
};

// One node's sysop at the console, answering each question once it shows.
class Node {
public:
    explicit Node(const SampleBoard& board) : term(board.FtCommand()) {}

    // Waits for the text, then types the keys; false when it never showed.
    bool Answer(std::string_view text, std::string_view keys) {
        if (!term.WaitForText(text)) return false;
        return term.Send(keys);
    }
    // From the start to the composer's first line, addressed to one user.
    bool AddressTo(std::string_view recipient) {
        return Answer("Please enter your full complete name? ", "Dan Smith\r") &&
               Answer("Do you want ANSI graphics (Y/N)? ", "Y\r") &&
               Answer("(Enter = Exit)", "1\r") && Answer("Use Your Alias?", "\r") &&
               Answer(" 1: ", std::string(recipient) + "\r") && Answer(" 2: ", "\r") &&
               term.WaitForText("  1: ");
    }

    TerminalSession term;
};

// The box as a board shows it to an ANSI caller: @X codes become colour
// sequences, @CLS@ clears the screen, the other codes show nothing, and the
// CP437 characters reach the terminal as UTF-8.
std::string AsBoardShowsIt(std::string_view box) {
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    std::string shown;
    for (std::size_t i = 0; i < box.size();) {
        const std::string_view rest = box.substr(i);
        if (rest.starts_with("@X")) {
            const int background = digit(rest[2]), foreground = digit(rest[3]);
            shown += "\x1b[0;" + std::string(foreground > 7 ? "1;" : "") + "3" +
                     std::to_string(kAnsi[foreground & 7]) + ";4" +
                     std::to_string(kAnsi[background & 7]) + "m";
            i += 4;
        } else if (rest.starts_with("@CLS@")) {
            shown += "\x1b[2J\x1b[H";
            i += 5;
        } else if (const std::size_t end = rest.find('@', 1);
                   rest[0] == '@' && end != std::string_view::npos) {
            i += end + 1;  // @MORE@, @BREAKOFF@, @BREAKON@
        } else {
            const auto byte = static_cast<std::uint8_t>(box[i++]);
            if (byte < 0x80) {
                shown += static_cast<char>(byte);
            } else {
                AppendCp437AsUtf8(shown, byte);
            }
        }
    }
    return shown;
}

TEST(FtProgram, ANoteSentOnThePtyLandsInTheRecipientsFileAndTheLog) {
    SampleBoard board;
    const std::string date = board.clock.Date();
    Node node(board);
    ASSERT_TRUE(node.AddressTo("jane doe")) << node.term.Dump();
    ASSERT_TRUE(node.Answer("  1: ", "Hello Jane,\r")) << node.term.Dump();
    ASSERT_TRUE(node.Answer("  2: ", "See you at noon.\r")) << node.term.Dump();
    ASSERT_TRUE(node.Answer("  3: ", "/S\r")) << node.term.Dump();
    ASSERT_TRUE(node.Answer("Press [ANY KEY] to continue:", " ")) << node.term.Dump();
    EXPECT_TRUE(node.term.Screen().Contains("Jane Doe"));
    ASSERT_TRUE(node.term.WaitForText("Flitnotes sent since ")) << node.term.Dump();
    ASSERT_TRUE(node.Answer(":   1", "\r")) << node.term.Dump();
    EXPECT_TRUE(node.term.Screen().Contains("Flitnotes sent since " +
                                            board.Data("ft.dat").value_or("").substr(0, 10)));
    ASSERT_TRUE(node.term.WaitForText("Returning you to Lantern Hill BBS...")) << node.term.Dump();
    EXPECT_EQ(node.term.WaitForExit(), ExitStatus::Exited(0));

    const DoorClock& clock = board.clock;
    const std::string rows = ExpectedRows({"Hello Jane,", "See you at noon."}, 10, true);
    const std::string title = ExpectedDeliveryTitle("Jane Doe", "DAN SMITH", date);
    EXPECT_EQ(clock.Undated(board.Data("2.bbs").value_or("")),
              clock.Undated(ExpectedColouredCopy(title, rows)));
    EXPECT_EQ(clock.Undated(board.Data("fnote.log").value_or("")),
              clock.Undated(ExpectedLogEntry(
                  "The following sent from DAN SMITH to file ft/data/2.bbs.", title, rows)));
    EXPECT_EQ(clock.Undated(board.Data("ft.dat").value_or("")),
              clock.Undated(date + "\r\n 1 \r\n"));
}

TEST(FtProgram, TheDeliveredBoxShowsAsAClean79ColumnBox) {
    SampleBoard board;
    Node node(board);
    ASSERT_TRUE(node.AddressTo("anna lee")) << node.term.Dump();
    ASSERT_TRUE(node.Answer("  1: ", "Box test\r")) << node.term.Dump();
    ASSERT_TRUE(node.Answer("  2: ", "/S\r")) << node.term.Dump();
    ASSERT_TRUE(node.Answer("Press [ANY KEY] to continue:", " ")) << node.term.Dump();
    ASSERT_TRUE(node.Answer("(Enter = Exit)", "\r")) << node.term.Dump();
    EXPECT_EQ(node.term.WaitForExit(), ExitStatus::Exited(0));

    const auto box = board.Data("5.bbs");
    ASSERT_TRUE(box);
    VtScreen screen(25, 80);
    screen.Feed(AsBoardShowsIt(*box));
    auto ruleOf = [](std::string_view left, std::string_view right) {
        std::string line(left);
        for (int i = 0; i < 77; ++i)
            line += "═";
        return line + std::string(right);
    };
    EXPECT_EQ(screen.Row(1), ruleOf("╒", "╕")) << screen.Text();
    EXPECT_TRUE(screen.Row(2).starts_with("│o  Flitnote for Anna Lee from DAN SMITH On "))
        << screen.Text();
    EXPECT_EQ(screen.Row(3), ruleOf("╞", "╡"));
    EXPECT_TRUE(screen.Row(4).starts_with("│o  Box test   ")) << screen.Text();
    EXPECT_EQ(screen.Row(14), "│o" + std::string(61, ' ') + "Flitnote 2.0e o│");
    EXPECT_EQ(screen.Row(15), ruleOf("╘", "╛"));
    for (int row = 1; row <= 15; ++row) {
        EXPECT_EQ(screen.Cell(row, 80).CodePoint, U' ') << "row " << row << " runs past 79 columns";
        EXPECT_NE(screen.Cell(row, 79).CodePoint, U' ')
            << "row " << row << " ends short of 79 columns";
        EXPECT_EQ(screen.Cell(row, 1).CodePoint == U'│', row != 1 && row != 3 && row != 15) << row;
    }
    // Bands: text rows 1-3 on green, 4-6 on white; the title word and the
    // footer's name in yellow (ANSI 11).
    EXPECT_EQ(screen.Cell(4, 2).Background, 2);
    EXPECT_EQ(screen.Cell(6, 2).Background, 2);
    EXPECT_EQ(screen.Cell(7, 2).Background, 7);
    EXPECT_EQ(screen.Cell(2, 5).Foreground, 11);
    EXPECT_EQ(screen.Cell(14, 64).Foreground, 11);
    EXPECT_EQ(screen.Cell(2, 18).Foreground, 12);  // the recipient in light blue on white
    EXPECT_EQ(screen.Cell(2, 18).Background, 7);
}

// Every node reads the count at start; leaving at once, each adds its own
// delivery to what is on file, and every box lands whole.
TEST(FtProgram, NodesDeliveringToOneUserAndLeavingAtOnceKeepEveryBoxAndCount) {
    constexpr int kNodes = 4;
    SampleBoard board;
    const DoorClock& clock = board.clock;
    const std::string date = clock.Date();
    std::vector<std::unique_ptr<Node>> nodes;
    for (int n = 0; n < kNodes; ++n)
        nodes.push_back(std::make_unique<Node>(board));
    for (auto& node : nodes)
        ASSERT_TRUE(node->AddressTo("tom hill")) << node->term.Dump();
    for (int n = 0; n < kNodes; ++n) {
        nodes[n]->term.Send("From node " + std::to_string(n + 1) + "\r/S\r");
    }
    for (auto& node : nodes)
        ASSERT_TRUE(node->Answer("Press [ANY KEY] to continue:", " ")) << node->term.Dump();
    for (auto& node : nodes)
        ASSERT_TRUE(node->term.WaitForText("(Enter = Exit)")) << node->term.Dump();
    for (auto& node : nodes)
        node->term.Send("\r");
    for (auto& node : nodes)
        EXPECT_EQ(node->term.WaitForExit(), ExitStatus::Exited(0)) << node->term.Dump();

    EXPECT_EQ(clock.Undated(board.Data("ft.dat").value_or("")),
              clock.Undated(date + "\r\n " + std::to_string(kNodes) + " \r\n"));

    const std::string title = ExpectedDeliveryTitle("Tom Hill", "DAN SMITH", date);
    std::set<std::string> boxes, entries;
    for (int n = 1; n <= kNodes; ++n) {
        const std::string rows = ExpectedRows({"From node " + std::to_string(n)}, 10, true);
        boxes.insert(clock.Undated(ExpectedColouredCopy(title, rows)));
        entries.insert(clock.Undated(ExpectedLogEntry(
            "The following sent from DAN SMITH to file ft/data/3.bbs.", title, rows)));
    }
    // Split each file where a box begins; every piece must be one of the boxes, each once.
    auto pieces = [&](const std::string& bytes, const std::string& start) {
        std::set<std::string> found;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t next = bytes.find(start, at + 1);
            found.insert(clock.Undated(bytes.substr(at, next - at)));
            at = next == std::string::npos ? bytes.size() : next;
        }
        return found;
    };
    EXPECT_EQ(pieces(board.Data("3.bbs").value_or(""), "@BREAKOFF@"), boxes);
    EXPECT_EQ(pieces(board.Data("fnote.log").value_or(""), "@BREAKOFF@"), entries);
    EXPECT_EQ(board.Data("3.bbs").value_or("").size(), boxes.begin()->size() * kNodes);
}

// The sample user file is the one tools/make-ft-users writes.
TEST(FtSamples, UserFileIsMadeByItsScript) {
    TempDir dir;
    const std::string made = dir.Path("users.dat").string();
    ASSERT_EQ(
        std::system(
            ("sh " + std::string(DOORKIT_SOURCE_DIR) + "/tools/make-ft-users " + made).c_str()),
        0);
    const auto sample = TempDir().ReadFile(kSamples + "/ft/users.dat");
    ASSERT_TRUE(sample);
    EXPECT_EQ(dir.ReadFile("users.dat"), sample);
    EXPECT_EQ(sample->size() % 256, 0u);
    EXPECT_EQ(sample->substr(256, 9), std::string("Jane Doe\0", 9));
    EXPECT_EQ(sample->substr(456, 9), std::string("Blue Fox\0", 9));
    EXPECT_EQ(sample->substr(768, 256), std::string(256, '\0'));
}

}  // namespace
}  // namespace kit::testing
