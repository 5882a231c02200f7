// A yl node killed (SIGKILL) while a caller is in it leaves its busy file,
// but nothing holds it any more: the next call gets in, and while a node
// runs, a second one is still turned away.

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/e2e/door_call.h"

namespace kit::testing {
namespace {

constexpr const char* kMenu = "(Enter = Exit)";
constexpr const char* kInUse = "Sorry, but Yarnloom is in use by the other node.";

// One yl call on the board's node 1.
class YlCall {
public:
    explicit YlCall(const SampleBoard& board)
        : line_(LineKind::Pipes, board.DoorCommand(BuiltProgram("yl"), "yl/yl.cfg", LineKind::Pipes,
                                                   DropFile::DoorSys)),
          screen_(line_.FromProgram()) {}

    bool Shows(std::string_view text) { return screen_.WaitFor(text); }
    CallerLine& Line() { return line_; }

private:
    CallerLine line_;
    VisibleText screen_;
};

TEST(KilledYlNode, LeavesNothingThatKeepsTheNextCallOut) {
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    const std::filesystem::path busy = board.Dir().Path("yl/data/ylbusy.net");

    YlCall killed(board);
    ASSERT_TRUE(killed.Shows(kMenu));
    {
        YlCall turnedAway(board);
        EXPECT_TRUE(turnedAway.Shows(kInUse));
        EXPECT_EQ(turnedAway.Line().WaitExit(), ExitStatus::Exited(2));
    }
    killed.Line().Kill(SIGKILL);
    EXPECT_EQ(killed.Line().WaitExit(), ExitStatus::KilledBy(SIGKILL));
    ASSERT_TRUE(std::filesystem::exists(busy));

    YlCall next(board);
    ASSERT_TRUE(next.Shows(kMenu));
    EXPECT_EQ(board.Dir().ReadFile("yl/data/ylbusy.net"),
              "Yarnloom - Now Busy - Gatewright 4.0 - By Quellan\r\n");
    {
        YlCall turnedAway(board);
        EXPECT_TRUE(turnedAway.Shows(kInUse));
        EXPECT_EQ(turnedAway.Line().WaitExit(), ExitStatus::Exited(2));
    }
    ASSERT_TRUE(next.Line().Send("\r"));
    EXPECT_TRUE(next.Shows("Returning you to"));
    EXPECT_EQ(next.Line().WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(std::filesystem::exists(busy));
}

}  // namespace
}  // namespace kit::testing
