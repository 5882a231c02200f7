// The message door under a board: callers on their lines (STDIO, a socket)
// with the drop file's caller, typing what today's clients send, hanging up
// at once, and sysops of several nodes posting Headlines at the same time.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "tests/e2e/door_call.h"
#include "tests/support/door_clock.h"

namespace kit::testing {
namespace {

using namespace std::string_literals;

// The sample board's configuration with the sysop level given: line 5 empty,
// so the caller is the drop file's (Frank Boyd, level 10, alias Frank).
void WriteFtConfig(const SampleBoard& board, const std::string& sysopLevel) {
    board.Dir().WriteFile("ft/ft.cfg",
                          "ft/DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n\r\n"
                          "ft/data\r\nft/users.dat\r\nY\r\n" +
                              sysopLevel + "\r\nNO\r\n");
}

// The door's command line on the board; it writes the copy of the
// configuration that names the drop file, so nodes share one.
Command FtCommand(const SampleBoard& board, LineKind kind, DropFile drop = DropFile::DoorSys) {
    return board.DoorCommand(BuiltProgram("ft"), "ft/ft.cfg", kind, drop);
}

// One node's caller on the board's line.
class FtCaller {
public:
    FtCaller(LineKind kind, const Command& command)
        : line(kind, command), screen(line.FromProgram()) {}

    bool Follow(const std::vector<Step>& steps) { return FollowSteps(line, screen, steps, failed); }
    // From the menu to the composer, the note addressed to one user; "y" at
    // the alias question sends under the alias.
    bool AddressTo(const std::string& recipient, const std::string& alias = "\r") {
        return Follow({{"(Enter = Exit)", "1\r"},
                       {"Use Your Alias?", alias},
                       {" 1: ", recipient + "\r"},
                       {" 2: ", "\r"}});
    }

    CallerLine line;
    VisibleText screen;
    std::string failed;
};

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// A ^Z would end the log for the sysop's view and hide every later note;
// an LF would break the box. Neither reaches the files.
TEST(FtUnderABoard, ControlBytesTypedIntoANoteAreNotStoredAndTheLogShowsEveryNote) {
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    WriteFtConfig(board, "10");
    FtCaller caller(LineKind::Pipes, FtCommand(board, LineKind::Pipes));
    ASSERT_TRUE(caller.AddressTo("jane doe")) << caller.failed;
    ASSERT_TRUE(caller.Follow(
        {{"  1: ", "Hi\x1a the\nre\0!\x07\r/S\r"s}, {"Press [ANY KEY] to continue:", " "}}))
        << caller.failed;
    ASSERT_TRUE(caller.AddressTo("jane doe")) << caller.failed;
    ASSERT_TRUE(caller.Follow({{"  1: ", "The next note\r/S\r"},
                               {"Press [ANY KEY] to continue:", " "},
                               {"(Enter = Exit)", "B\r"},
                               {"More [Y]es", "Y"},
                               {"The next note", ""},
                               {"More [Y]es", "Y"},
                               {"Delete Log?", "\r"},
                               {"(Enter = Exit)", "\r"}}))
        << caller.failed << "; shown: " << caller.screen.Shown();
    EXPECT_EQ(caller.line.WaitExit(), ExitStatus::Exited(0));

    for (const std::string name : {"ft/data/2.bbs", "ft/data/fnote.log"}) {
        const std::string bytes = board.Dir().ReadFile(name).value_or("");
        EXPECT_EQ(Count(bytes, "Hi there!"), 1u) << name;
        EXPECT_EQ(Count(bytes, "The next note"), 1u) << name;
        EXPECT_EQ(bytes.find_first_of("\x1a\x07\0"s), std::string::npos) << name;
        EXPECT_EQ(Count(bytes, "\n"), Count(bytes, "\r\n")) << name;
    }
}

// Each delivery is counted on file when its box is written, not when the
// caller leaves through the menu.
TEST(FtUnderABoard, ACallerHangingUpRightAfterSendingIsCounted) {
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    const DoorClock clock;
    const std::string since = clock.Date(-30);
    board.Dir().WriteFile("ft/data/ft.dat", since + "\r\n 41 \r\n");
    Command command = FtCommand(board, LineKind::Pipes);
    clock.Put(command);
    FtCaller caller(LineKind::Pipes, command);
    ASSERT_TRUE(caller.AddressTo("jane doe")) << caller.failed;
    ASSERT_TRUE(caller.Follow({{"  1: ", "Gone now\r/S\r"}, {"Sending Message from", ""}}))
        << caller.failed;
    caller.line.HangUp();
    EXPECT_EQ(caller.line.WaitExit(), ExitStatus::Exited(0));
    EXPECT_EQ(Count(board.Dir().ReadFile("ft/data/2.bbs").value_or(""), "Gone now"), 1u);
    EXPECT_EQ(board.Dir().ReadFile("ft/data/ft.dat"), since + "\r\n 42 \r\n");
}

// Each node adds its item under the news file's lock, in a temporary file
// of its own: every item stays, each once, and nothing is left behind.
TEST(FtUnderABoard, SysopsPostingHeadlinesAtOnceLoseNothing) {
    constexpr int kNodes = 4;
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    WriteFtConfig(board, "10");
    board.Dir().WriteFile("ft/data/BBSNEWS.BBS", "The old news\r\n");
    const Command command = FtCommand(board, LineKind::Pipes);
    std::vector<std::unique_ptr<FtCaller>> sysops;
    for (int n = 0; n < kNodes; ++n)
        sysops.push_back(std::make_unique<FtCaller>(LineKind::Pipes, command));
    for (auto& sysop : sysops) {
        ASSERT_TRUE(sysop->Follow({{"(Enter = Exit)", "A\r"},
                                   {"Continue (Y/N)", "Y\r"},
                                   {"Use Your Alias?", "\r"},
                                   {"[O]verwrite, [A]ppend? ", "A\r"},
                                   {"  1: ", ""}}))
            << sysop->failed;
    }
    for (int n = 0; n < kNodes; ++n)
        ASSERT_TRUE(sysops[n]->line.Send("Item of node " + std::to_string(n + 1) + "\r/S\r"));
    for (auto& sysop : sysops)
        ASSERT_TRUE(
            sysop->Follow({{"Press [ANY KEY] to continue:", " "}, {"(Enter = Exit)", "\r"}}))
            << sysop->failed;
    for (auto& sysop : sysops)
        EXPECT_EQ(sysop->line.WaitExit(), ExitStatus::Exited(0));

    const std::string news = board.Dir().ReadFile("ft/data/BBSNEWS.BBS").value_or("");
    for (int n = 1; n <= kNodes; ++n)
        EXPECT_EQ(Count(news, "Item of node " + std::to_string(n)), 1u) << news;
    EXPECT_TRUE(news.ends_with("The old news\r\n")) << news;
    const auto counters = board.Dir().ReadFile("ft/data/ft.dat").value_or("");
    EXPECT_TRUE(counters.ends_with("\r\n " + std::to_string(kNodes) + " \r\n")) << counters;
    for (const auto& entry : std::filesystem::directory_iterator(board.Dir().Path("ft/data")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("BBSNEWS.BBS."))
            << entry.path() << " was left behind";
}

// DOOR32.SYS names the caller on line 6 and the alias on line 7; the door
// must not read it as a caller information file of its own.
TEST(FtUnderABoard, WithDoor32SysAndAnEmptyLineFiveNotesGoOutFromItsCaller) {
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    FtCaller caller(LineKind::Socket, FtCommand(board, LineKind::Socket, DropFile::OfTheLine));
    ASSERT_TRUE(caller.AddressTo("jane doe")) << caller.failed;
    ASSERT_TRUE(caller.Follow({{"  1: ", "By name\r/S\r"}, {"Press [ANY KEY] to continue:", " "}}))
        << caller.failed;
    ASSERT_TRUE(caller.AddressTo("blue fox", "y\r")) << caller.failed;
    ASSERT_TRUE(caller.Follow({{"  1: ", "By alias\r/S\r"},
                               {"Press [ANY KEY] to continue:", " "},
                               {"(Enter = Exit)", "\r"}}))
        << caller.failed;
    EXPECT_EQ(caller.line.WaitExit(), ExitStatus::Exited(0));

    EXPECT_EQ(Count(board.Dir().ReadFile("ft/data/2.bbs").value_or(""),
                    "@X70 from @X79Frank Boyd@X70 On "),
              1u);
    EXPECT_EQ(
        Count(board.Dir().ReadFile("ft/data/2.bbs").value_or(""), "@X70 from @X79Frank@X70 On "),
        1u)
        << "the alias is DOOR32.SYS line 7";
    EXPECT_EQ(Count(board.Dir().ReadFile("ft/data/fnote.log").value_or(""),
                    "The following sent from Frank Boyd to file ft/data/2.bbs."),
              2u);
}

}  // namespace
}  // namespace kit::testing
