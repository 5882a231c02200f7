// Keys as today's terminals send them, on the caller's line: Backspace as
// DEL, cursor keys as ANSI sequences, and the Enter a board leaves waiting
// on the line when it starts the door.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/doors/kv/peg_moves.h"
#include "tests/e2e/door_call.h"
#include "tests/support/xterm_keys.h"

namespace kit::testing {
namespace {

using keys::kDown;
using keys::kLeft;
using keys::kRight;
using keys::kUp;

// The keys of a game with the direction digits as the keyboard's arrows.
std::string AsArrowKeys(const std::string& keys) {
    std::string arrows;
    for (const char c : keys) {
        switch (c) {
            case '8':
                arrows += kUp;
                break;
            case '2':
                arrows += kDown;
                break;
            case '4':
                arrows += kLeft;
                break;
            case '6':
                arrows += kRight;
                break;
            default:
                arrows += c;
        }
    }
    return arrows;
}

TEST(CallerKeys, YlsEditorWithDelStoresTheCorrectedLine) {
    DoorCall call("yl", LineKind::Pipes);
    const std::string story = *call.Board().ReadFile("yl/data/yarns.txt");
    ASSERT_TRUE(call.Follow(
        {{"(Enter = Exit)", "2\r"},
         {"You may enter up to 12 lines.", "Hellp\x7fo wrold\x7f\x7f\x7f\x7forld\r/S\r"},
         {"Press [ANY KEY] to continue:", " "},
         {"(Enter = Exit)", "\r"},
         {"Returning you to", ""}}))
        << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
    EXPECT_EQ(call.Board().ReadFile("yl/data/yarns.txt"), story + "Hello world\r\n\r\n\r\n");
}

TEST(CallerKeys, UpAtFtsSysopMenuSelectsNothing) {
    // The board's sysop configuration, whose caller is at the sysop's level.
    DoorCall call("ft", LineKind::Pipes, [](const TempDir& board) {
        board.WriteFile("ft/ft.cfg", board.ReadFile("ft/sysop.cfg").value());
    });
    ASSERT_TRUE(call.Follow({{"[ 1 2 3 A B ]", std::string(kUp) + "\r"}})) << call.Failed();
    // Up is no A: the answer is empty, and Enter leaves.
    ASSERT_TRUE(call.Shows("Returning you to"));
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
}

TEST(CallerKeys, KvPlayedToItsEndWithArrowKeys) {
    DoorCall call("kv", LineKind::Pipes);
    const std::string game = kv::testing::JumpKeys(kv::testing::CentreSolution());
    ASSERT_TRUE(call.Follow({{"Your Choice [Enter = Quit] ( )?", "1"},
                             {"..00..01..02..", AsArrowKeys(game)},
                             {"Your final score is:  684.  Press [Q] to continue.", "Q"},
                             {"Press any key to continue...", " "},
                             {"Your Choice [Enter = Quit] ( )?", "\r"},
                             {"Returning you to", ""}}))
        << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
}

class TypeAhead : public ::testing::TestWithParam<LineKind> {};

// WWIV passes on the Enter that picked the door; YL's menu takes Enter as
// Exit, but that Enter came before the menu and answers nothing.
TEST_P(TypeAhead, AnEnterWaitingWhenTheDoorStartsAnswersNothing) {
    DoorCall call(
        "yl", GetParam(), [](const TempDir&) {}, [](Command&) {}, "\r\n");
    ASSERT_TRUE(call.Shows("Selection (Enter = Exit)"));
    EXPECT_FALSE(call.Shows("Returning you to", std::chrono::milliseconds(500)))
        << "the waiting Enter ended the door";
    ASSERT_TRUE(call.Send("\r"));
    EXPECT_TRUE(call.Shows("Returning you to"));
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
}

INSTANTIATE_TEST_SUITE_P(Lines, TypeAhead, ::testing::Values(LineKind::Pipes, LineKind::Socket),
                         [](const auto& info) {
                             return info.param == LineKind::Socket ? "OnASocket" : "OnStdio";
                         });

}  // namespace
}  // namespace kit::testing
