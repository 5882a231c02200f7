// Kivo on the bundled sample board, on ptys as the sysop runs it: a whole
// game played to 684 and read back through the terminal emulator, kv.dat
// and kvrank.blt compared byte for byte; then several nodes recording games
// on one kv.dat at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/support/door_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

using kv::testing::FileBytes;
using kv::testing::HeaderBytes;
using kv::testing::Player;

// Plays Kivo through its real screens and then compares the files it leaves with bytes worked out
// here. One test follows a single caller from log-on to goodbye; the other runs a thread and a
// session for each node on one shared board. Both wait for a known text before each batch of keys,
// and both read the files only after the door has exited. The date is taken before play and
// checked again afterwards, as the records carry it.
const std::string kKivo = std::string(DOORKIT_BIN_DIR) + "/kv";
const std::string kSamples = std::string(DOORKIT_SOURCE_DIR) + "/samples";

constexpr const char* kMenuPrompt = "Your Choice [Enter = Quit] ( )?";
constexpr const char* kFreshChart = "..00..01..02..";
constexpr const char* kPressAnyKey = "Press any key to continue...";
constexpr char32_t kPeg = U'\u0398';  // CP437 233 on the sysop's terminal
constexpr int kAnsiRed = 1, kAnsiBlue = 4;
// Another node's lock may hold a step up for ten seconds of retries.
constexpr milliseconds kSharedStep{30000};

// The screen cell of a hole by grid row and column (1 to 7).
VtCell Hole(const VtScreen& screen, int row, int column) {
    // Holes lie two rows and four columns apart: the centre, 4,4, is at screen row 10, column 40.
    return screen.Cell(2 + 2 * row, 24 + 4 * column);
}

bool IsHole(int row, int column) {
    // The board is a cross: 1,3 is a hole, 1,1 is not. Three full rows of seven and three holes in
    // each of the other four rows make 33.
    return (row >= 3 && row <= 5) || (column >= 3 && column <= 5);
}

Command KivoOn(const TempDir& board, const DoorClock& clock) {
    Command command{.Argv = {kKivo, "kv/kv.cfg", "LOCAL"}, .WorkDir = board.Path().string()};
    clock.Put(command);
    return command;
}

// The statistics month that kv.dat's header holds.
int HeaderMonth(const std::string& file) {
    return static_cast<unsigned char>(file.at(4)) | static_cast<unsigned char>(file.at(5)) << 8;
}

// The local log-on: the name, then ANSI graphics.
bool LogOn(TerminalSession& term, const std::string& name) {
    // Each answer waits for its question; false means that a prompt never came, and the caller
    // then dumps the screen.
    if (!term.WaitForText("Please enter your full complete name? ")) return false;
    term.Send(name + "\r");
    if (!term.WaitForText("Do you want ANSI graphics (Y/N)? ")) return false;
    term.Send("y\r");
    return true;
}

// The text of a row from a column on, read cell by cell (the box drawing
// on the row takes several bytes each in the row's UTF-8).
std::string CellsFrom(const VtScreen& screen, int row, int column, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t c = screen.Cell(row, column + static_cast<int>(i)).CodePoint;
        // Anything outside ASCII becomes one '?', so the result has exactly one character for each
        // cell.
        text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return text;
}

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

TEST(Kivo, AWholeGameOnTheSampleBoard) {
    TempDir board;
    board.CopyTree(kSamples);
    const DoorClock clock;
    TerminalSession term(KivoOn(board, clock));
    const VtScreen& screen = term.Screen();
    ASSERT_TRUE(LogOn(term, "John Smith")) << term.Dump();

    ASSERT_TRUE(term.WaitForText(kMenuPrompt)) << term.Dump();
    EXPECT_TRUE(screen.Contains("[1]  Play Kivo"));
    term.Send("1");
    ASSERT_TRUE(term.WaitForText(kFreshChart)) << term.Dump();
    for (int row = 1; row <= 7; ++row) {
        for (int column = 1; column <= 7; ++column) {
            if (!IsHole(row, column) || (row == 4 && column == 4)) continue;
            EXPECT_EQ(Hole(screen, row, column).CodePoint, kPeg) << row << "," << column;
            EXPECT_EQ(Hole(screen, row, column).Background, kAnsiBlue) << row << "," << column;
        }
    }

    term.Send(kv::testing::JumpKeys(kv::testing::CentreSolution()));
    ASSERT_TRUE(term.WaitForText("Your final score is:  684.  Press [Q] to continue."))
        << term.Dump();
    EXPECT_EQ(CellsFrom(screen, 5, 61, 14), "..184..684    ");
    for (int row = 1; row <= 7; ++row) {
        for (int column = 1; column <= 7; ++column) {
            if (!IsHole(row, column)) continue;
            const bool centre = row == 4 && column == 4;
            EXPECT_EQ(Hole(screen, row, column).CodePoint, centre ? kPeg : U' ')
                << row << "," << column << "\n"
                << term.Dump();
        }
    }
    EXPECT_EQ(Hole(screen, 4, 4).Background, kAnsiRed);  // the cursor rests there

    term.Send("Q");
    ASSERT_TRUE(term.WaitForText(kPressAnyKey)) << term.Dump();
    EXPECT_TRUE(screen.Contains("Your monthly Kivo increased by 684.")) << term.Dump();
    EXPECT_TRUE(screen.Contains("Your rank remains 1st of 1."));
    EXPECT_TRUE(screen.Contains("That was your best game yet!"));
    term.Send(" ");

    ASSERT_TRUE(term.WaitForText(kMenuPrompt)) << term.Dump();
    term.Send("4");
    ASSERT_TRUE(term.WaitForText("Rank by (1) This Month or (2) All-time?")) << term.Dump();
    term.Send("2");
    ASSERT_TRUE(term.WaitForText(kPressAnyKey)) << term.Dump();
    const std::string today = clock.Date();
    EXPECT_EQ(clock.Undated(screen.Row(7)),
              clock.Undated("JOHN SMITH         " + today +
                            "    1     684.0     684         1       684.0"));
    term.Send(" ");

    ASSERT_TRUE(term.WaitForText(kMenuPrompt)) << term.Dump();
    term.Send("\r");
    ASSERT_TRUE(term.WaitForText("Returning you to Lantern Hill BBS...")) << term.Dump();
    EXPECT_EQ(term.WaitForExit(), ExitStatus::Exited(0));

    // The file was made at the start, in the month the clock showed then.
    const std::string file = board.ReadFile("kv/data/kv.dat").value_or("");
    ASSERT_GE(file.size(), 46u);
    EXPECT_TRUE(clock.ShowedMonth(HeaderMonth(file))) << HeaderMonth(file);
    EXPECT_EQ(clock.Undated(file),
              clock.Undated(FileBytes(HeaderBytes(0, HeaderMonth(file), "NONE"),
                                      {{"JOHN SMITH", today, 1, 1, 1, 684, 684, 684}})));

    const std::string rule = "@X06" + std::string(79, '\xCD') + "\r\n";
    // "Last Month's Kivo:   0  NONE  " is 30 long: 24.5 blanks, a half to the even 24.
    const std::string top = rule + Blanks(24) + "@X0ELast Month's Kivo:   0  NONE  \r\n" +
                            "@X02                      Last     Games   Kivo     Best     "
                            "Overall   Overall   \r\n" +
                            "@X02  Name               Played   /Month  /Month    Game      "
                            "Games      Kivo    \r\n" +
                            rule;
    const std::string line = "@X0CJOHN SMITH" + Blanks(9) + today + Blanks(3) + " 1" + Blanks(6) +
                             "684.0" + Blanks(3) + " 684" + Blanks(7) + " 1" + Blanks(8) +
                             "684.0\r\n";
    EXPECT_EQ(clock.Undated(board.ReadFile("kvrank.blt").value_or("")),
              clock.Undated("@CLS@@X0B" + Blanks(22) + "*** All-Time Kivo Hall of Fame ***\r\n" +
                            top + line + "\r\n@MORE@\r\n" + "@CLS@@X0B" + Blanks(20) +
                            "*** This Month's Kivo Hall of Fame ***\r\n" + top + line));
}

// One node's caller and the jumps of each of the games it plays.
struct Node {
    std::string Caller;
    // Each entry is the number of jumps made from the start of the one known solution, at most 31.
    std::vector<std::size_t> Games;
};

// Holds only for the openings of that solution. Up to 28 jumps score one point each and one more,
// so 22 jumps give 23; the last three lengths have scores of their own. The 684 depends on the
// last peg ending in the centre.
int ScoreOf(std::size_t jumps) {
    switch (jumps) {
        case 29:
            return 34;
        case 30:
            return 59;
        case 31:
            return 684;
        default:
            return static_cast<int>(jumps) + 1;
    }
}

// Plays the node's games and leaves; empty, or what went wrong.
std::string RunNode(const TempDir& board, const DoorClock& clock, const Node& node) {
    TerminalSession term(KivoOn(board, clock));
    if (!LogOn(term, node.Caller)) return "no log-on\n" + term.Dump();
    for (const std::size_t jumps : node.Games) {
        if (!term.WaitForText(kMenuPrompt, kSharedStep)) return "no menu\n" + term.Dump();
        term.Send("1");
        if (!term.WaitForText(kFreshChart, kSharedStep)) return "no board\n" + term.Dump();
        term.Send(kv::testing::JumpKeys(kv::testing::FirstJumps(jumps)) + "Q");
        if (!term.WaitForText(kPressAnyKey, kSharedStep)) return "no report\n" + term.Dump();
        term.Send(" ");
    }
    if (!term.WaitForText(kMenuPrompt, kSharedStep)) return "no last menu\n" + term.Dump();
    term.Send("\r");
    if (!term.WaitForText("Returning you to Lantern Hill BBS...", kSharedStep)) {
        return "no goodbye\n" + term.Dump();
    }
    if (term.WaitForExit(kSharedStep) != ExitStatus::Exited(0)) return "no exit\n" + term.Dump();
    return {};
}

// The record a node's games leave: the averages run as the door runs them.
Player Expected(const Node& node, const std::string& today) {
    Player p{node.Caller, today};
    for (const std::size_t jumps : node.Games) {
        const int score = ScoreOf(jumps);
        // A double, so that the divisions below keep their fractions.
        const double n = ++p.Total;
        // The record is new and all games fall on one day, so the three counts are equal.
        p.Today = p.Month = p.Total;
        p.Best = std::max(p.Best, score);
        // Rounded to a float after every game, since the bytes are compared: one division of the
        // total could differ in the last bit. Scores of 34, 23, 684 and 29 give 34, 28.5, 247 and
        // 192.5.
        p.MonthKivo = static_cast<float>((n - 1) / n * p.MonthKivo + score / n);
        p.AllTimeKivo = static_cast<float>((n - 1) / n * p.AllTimeKivo + score / n);
    }
    return p;
}

TEST(Kivo, NodesRecordingGamesAtOnceKeepEveryRecordOnceInOrder) {
    TempDir board;
    board.CopyTree(kSamples);
    board.WriteFile("kv/kv.cfg",
                    "kv/DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\nkv/data\r\n50\r\n");
    const std::vector<Node> nodes = {{"ALMA NODE ONE", {22, 28, 30, 22}},
                                     {"BRUNO NODE TWO", {29, 22, 31, 28}},
                                     {"CORA NODE THREE", {30, 30, 22, 22}},
                                     {"DARIO NODE FOUR", {31, 29, 28, 28}},
                                     {"EVA NODE FIVE", {22, 22, 22, 22}}};
    const DoorClock clock;

    std::vector<std::string> failures(nodes.size());
    std::vector<std::thread> running;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        running.emplace_back([&, i] { failures[i] = RunNode(board, clock, nodes[i]); });
    }
    for (std::thread& node : running)
        node.join();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(failures[i], "") << nodes[i].Caller;

    const std::optional<std::string> file = board.ReadFile("kv/data/kv.dat");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 46 * (nodes.size() + 1));
    EXPECT_TRUE(clock.ShowedMonth(HeaderMonth(*file))) << HeaderMonth(*file);
    if (clock.InOneMonth()) {
        EXPECT_EQ(file->substr(0, 46), HeaderBytes(0, clock.Month(), "NONE"));
    }
    // A record as it is whichever day it was written on, and without this
    // month's games and Kivo once a node may have closed the month.
    auto held = [&](std::string record) {
        if (!clock.InOneMonth()) {
            record.replace(34, 2, 2, '\0');
            record.replace(38, 4, 4, '\0');
        }
        return clock.Undated(record);
    };
    std::vector<std::string> records;
    for (std::size_t at = 46; at < file->size(); at += 46)
        records.push_back(held(file->substr(at, 46)));
    for (const Node& node : nodes) {
        const std::string expected = held(kv::testing::PlayerBytes(Expected(node, clock.Date())));
        EXPECT_EQ(std::count(records.begin(), records.end(), expected), 1) << node.Caller;
    }
    // Best all-time average first.
    std::vector<Player> order;
    for (const Node& node : nodes)
        order.push_back(Expected(node, clock.Date()));
    std::stable_sort(order.begin(), order.end(), [](const Player& a, const Player& b) {
        return a.AllTimeKivo > b.AllTimeKivo;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(records[i].substr(0, 20), (order[i].Name + Blanks(20)).substr(0, 20));
    }
}

}  // namespace
}  // namespace kit::testing
