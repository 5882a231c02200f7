// The game on the local screen: keys typed by the sysop, the board picture
// of the sample board, the cells and the score read back from the screen.

#include "doors/kv/game.h"

#include <gtest/gtest.h>

#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

constexpr char kPegShown = '\xE9';
constexpr int kPlainPeg = 0x1F, kCursorCell = 0x4F, kCarried = 0xCF;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { t.StartLocal(1); }

    // Plays the keys, then Q; the final score. The keys come once the
    // board is drawn, as keys typed during a screen file are thrown away.
    int Play(const std::string& keys) {
        t.os.console.TypeText(keys + "Q", t.os.clock.NowMs() + 1);
        int score = 0;
        EXPECT_FALSE(t.Run([&] { score = PlayGame(t.door, testing::SampleDataDir()); }));
        return score;
    }
    // The hole at grid row and column (1 to 7) on the screen.
    char Cell(int row, int column) const { return t.Character(2 + 2 * row, 24 + 4 * column); }
    int CellAttribute(int row, int column) const {
        return t.Attribute(2 + 2 * row, 24 + 4 * column);
    }
    std::string Chart() const { return t.Row(5).substr(60); }

    kit::testing::TestDoor t;
};

TEST_F(GameTest, QuitAtOnceScoresOne) {
    EXPECT_EQ(Play(""), 1);
    EXPECT_EQ(Chart(), "..00..01..02..");
    EXPECT_EQ(t.Attribute(5, 67), 0x0E);  // the score's digits in yellow
    EXPECT_EQ(t.Attribute(5, 63), 0x07);
    EXPECT_EQ(CellAttribute(4, 4), kCursorCell);
    EXPECT_EQ(Cell(4, 4), ' ');
}

TEST_F(GameTest, TheFirstJumpFillsTheCentre) {
    EXPECT_EQ(Play("88 22\r"), 2);
    EXPECT_EQ(Cell(2, 4), ' ');
    EXPECT_EQ(Cell(3, 4), ' ');
    EXPECT_EQ(Cell(4, 4), kPegShown);
    EXPECT_EQ(CellAttribute(4, 4), kCursorCell);
    EXPECT_EQ(CellAttribute(2, 4), kPlainPeg);
    EXPECT_EQ(Chart(), "..01..02..03..");
}

TEST_F(GameTest, TheCursorStaysOnTheCross) {
    // Up to the top row and one hole left; then left again off the cross and
    // up again off the grid, which both leave the cursor where it is.
    Play("888448");
    EXPECT_EQ(CellAttribute(1, 3), kCursorCell);
    EXPECT_EQ(CellAttribute(1, 4), kPlainPeg);
    EXPECT_EQ(t.Character(4, 32), ' ');
    EXPECT_EQ(t.Attribute(4, 32), 0x07);                         // no cell drawn off the cross
    EXPECT_EQ(t.Row(2), testing::Blanks(33) + "peg solitaire");  // the picture's, untouched
    EXPECT_EQ(t.Attribute(2, 36), 0x03);
}

TEST_F(GameTest, OtherKeysAreIgnored) {
    EXPECT_EQ(Play("13579x0Z88 22\r"), 2);
}

TEST_F(GameTest, AFailedDropKeepsThePegInHand) {
    // Lifted at (2,4), dropped back on its own hole, then on a peg one hole
    // away: nothing happens, the peg stays lifted and blinks over (3,4).
    EXPECT_EQ(Play("88 \r2\r"), 1);
    EXPECT_EQ(Cell(3, 4), kPegShown);
    EXPECT_EQ(CellAttribute(3, 4), kCarried);
    EXPECT_EQ(Cell(2, 4), ' ');  // its hole shows empty while it is carried
    EXPECT_EQ(CellAttribute(2, 4), kPlainPeg);
}

TEST_F(GameTest, EscapePutsThePegBack) {
    EXPECT_EQ(Play("88 2\x1b"), 1);
    EXPECT_EQ(Cell(2, 4), kPegShown);
    EXPECT_EQ(CellAttribute(2, 4), kCursorCell);
    EXPECT_EQ(Cell(3, 4), kPegShown);
    EXPECT_EQ(CellAttribute(3, 4), kPlainPeg);
}

TEST_F(GameTest, EscapeWithoutAPegAndEnterOnAHoleDoNothing) {
    EXPECT_EQ(Play("\x1b\r\x1b"), 1);
    EXPECT_EQ(Cell(4, 4), ' ');
    EXPECT_EQ(CellAttribute(4, 4), kCursorCell);
}

struct JumpsCase {
    std::size_t Jumps;
    int Score;
    friend void PrintTo(const JumpsCase& c, std::ostream* os) {
        *os << c.Jumps << " jumps score " << c.Score;
    }
};

class ScoreAfterJumps : public GameTest, public ::testing::WithParamInterface<JumpsCase> {};

TEST_P(ScoreAfterJumps, FollowsTheScale) {
    EXPECT_EQ(Play(testing::JumpKeys(testing::FirstJumps(GetParam().Jumps))), GetParam().Score);
    EXPECT_EQ(t.Row(19), "");  // a jump is left: no end message
}

INSTANTIATE_TEST_SUITE_P(Game, ScoreAfterJumps,
                         ::testing::Values(JumpsCase{1, 2}, JumpsCase{21, 22}, JumpsCase{22, 23},
                                           JumpsCase{28, 29}, JumpsCase{29, 34}, JumpsCase{30, 59}),
                         kit::testing::PrintedName());

TEST_F(GameTest, AFullSolutionEndsInTheCentreWith684) {
    EXPECT_EQ(Play(testing::JumpKeys(testing::CentreSolution())), 684);
    int pegs = 0;
    for (int row = 1; row <= 7; ++row) {
        for (int column = 1; column <= 7; ++column)
            pegs += Cell(row, column) == kPegShown;
    }
    EXPECT_EQ(pegs, 1);
    EXPECT_EQ(Cell(4, 4), kPegShown);
    EXPECT_EQ(Chart(), "..184..684");
    EXPECT_EQ(t.Attribute(5, 68), 0x8D);
    EXPECT_EQ(t.Row(19), "                Your final score is:  684.  Press [Q] to continue.");
    EXPECT_EQ(t.Attribute(19, 17), 0x4E);
}

TEST_F(GameTest, ALastPegOffTheCentreScores184) {
    std::vector<testing::Jump> jumps = testing::FirstJumps(30);
    jumps.push_back({5, 4, 7, 4});
    EXPECT_EQ(Play(testing::JumpKeys(jumps)), 184);
    EXPECT_EQ(Cell(7, 4), kPegShown);
    EXPECT_EQ(t.Row(19), "                Your final score is:  184.  Press [Q] to continue.");
}

TEST_F(GameTest, TheGameGoesOnAfterTheEndMessageUntilQ) {
    // After the last jump the cursor still moves; only Q ends the game.
    EXPECT_EQ(Play(testing::JumpKeys(testing::CentreSolution()) + "8 \x1b"), 684);
    EXPECT_EQ(CellAttribute(3, 4), kCursorCell);
    EXPECT_EQ(CellAttribute(4, 4), kPlainPeg);
}

struct OverCase {
    const char* What;
    std::string Keys;
    int Score;
    bool EndMessage;  // shown, after the score was told
};

class GameOverTest : public GameTest, public ::testing::WithParamInterface<OverCase> {};

// The game is over the moment no jump is left, before the end message asks
// for Q; a game ended by Q is over at Q. Either is told once.
TEST_P(GameOverTest, TellsTheScoreOnceBeforeAnyKeyIsAskedFor) {
    const OverCase& c = GetParam();
    t.os.console.TypeText(c.Keys + "Q", t.os.clock.NowMs() + 1);
    std::vector<int> told;
    bool messageShownFirst = false;
    EXPECT_FALSE(t.Run([&] {
        PlayGame(t.door, testing::SampleDataDir(), [&](int score) {
            told.push_back(score);
            messageShownFirst = t.Row(19).find("Press [Q]") != std::string::npos;
        });
    }));
    EXPECT_EQ(told, std::vector<int>{c.Score});
    EXPECT_FALSE(messageShownFirst);
    EXPECT_EQ(t.Row(19).find("Press [Q] to continue.") != std::string::npos, c.EndMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Game, GameOverTest,
    ::testing::Values(
        OverCase{"NoJumpLeft", testing::JumpKeys(testing::CentreSolution()) + "8 ", 684, true},
        OverCase{"QuitWithJumpsLeft", testing::JumpKeys(testing::FirstJumps(3)), 4, false}),
    [](const auto& info) { return std::string(info.param.What); });

struct MovesCase {
    std::vector<Hole> Pegs;
    bool MoveLeft;
    friend void PrintTo(const MovesCase& c, std::ostream* os) {
        *os << "pegs";
        for (const Hole& peg : c.Pegs)
            *os << " at " << peg.Row << " " << peg.Column;
        *os << (c.MoveLeft ? " can move" : " cannot move");
    }
};

class AnyMoveLeftTest : public ::testing::TestWithParam<MovesCase> {};

TEST_P(AnyMoveLeftTest, LooksForAPegNextToAPegBeforeAnEmptyHole) {
    Board board;
    for (const Hole& peg : GetParam().Pegs)
        board.Set(peg, kPeg);
    EXPECT_EQ(AnyMoveLeft(board), GetParam().MoveLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Game, AnyMoveLeftTest,
    ::testing::Values(MovesCase{{}, false}, MovesCase{{{10, 40}}, false},
                      MovesCase{{{4, 40}, {4, 44}}, true},            // right to left
                      MovesCase{{{4, 36}, {4, 40}, {4, 44}}, false},  // a full top row
                      MovesCase{{{8, 28}, {12, 28}}, false},          // one hole apart
                      MovesCase{{{16, 36}, {14, 36}}, true}),         // up the bottom arm
    kit::testing::PrintedName());

TEST(ResetBoard, PegsInEveryHoleButTheCentre) {
    Board board;
    ResetBoard(board);
    int pegs = 0;
    for (int row = 0; row <= 20; ++row) {
        for (int column = 0; column <= 60; ++column)
            pegs += board.HasPeg({row, column});
    }
    EXPECT_EQ(pegs, 32);
    EXPECT_EQ(board.At(kCentre), kEmpty);
    EXPECT_EQ(board.At({4, 28}), kNoHole);
    EXPECT_EQ(board.At({5, 40}), kNoHole);  // between two holes
}

}  // namespace
}  // namespace kv
