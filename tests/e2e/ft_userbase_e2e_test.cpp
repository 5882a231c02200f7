// The message door on today's boards: configuration line 7 names the
// board's own user file as the board wrote it (Synchronet's user.tab,
// WWIV's user.lst, ENiGMA½'s database), a real user of the board sends a
// note to another, it is filed under the number the board gives the
// recipient in its drop files, and the recipient, opening the door with
// line 11 "Y", sees it once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/door_call.h"
#include "tests/support/case_name.h"

namespace kit::testing {
namespace {

const std::string kBoardSamples = std::string(DOORKIT_SOURCE_DIR) + "/tests/doors/ft/samples";

// A caller as the board writes DOOR32.SYS for them: lines 5 to 7.
struct BoardCaller {
    std::string Number, Name, Alias;
};

struct RealBoard {
    const char* What;
    std::string Samples;   // the board's files, under tests/doors/ft/samples
    std::string Folder;    // where the board keeps them
    std::string UserFile;  // named on line 7, in that folder
    BoardCaller Sender, Recipient;
    std::string Typed;  // the recipient as the sender types the name
    friend void PrintTo(const RealBoard& c, std::ostream* os) { *os << c.What; }
};

const RealBoard kBoards[] = {
    {"Synchronet",
     "synchronet",
     "sbbs/data/user",
     "user.tab",
     {"1", "Walt Fenner", "Sysop"},
     {"3", "Dan Smith", "Dan Smith"},
     "dan smith"},
    {"Wwiv",
     "wwiv",
     "wwiv/data",
     "user.lst",
     {"1", "WALT FENNER", "WALT FENNER"},
     {"3", "TOM HILL", "TOM HILL"},
     "tom hill"},
    {"Enigma",
     "enigma",
     "enigma/db",
     "user.sqlite3",
     {"1", "Walt Fenner", "walt"},
     {"3", "Dan Smith", "dan"},
     "dan smith"},
};

class FtOnARealBoard : public ::testing::TestWithParam<RealBoard> {
protected:
    FtOnARealBoard() {
        const RealBoard& c = GetParam();
        board.Dir().CopyTree(kBoardSamples + "/" + c.Samples, c.Folder);
        board.Dir().WriteFile("ft/ft.cfg",
                              "DOOR32.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n\r\n"
                              "ft/data\r\n" +
                                  c.Folder + "/" + c.UserFile + "\r\nY\r\n100\r\nNO\r\nY\r\n");
    }

    // One call of the door with the caller's DOOR32.SYS, on a socket.
    bool Call(const BoardCaller& caller, const std::vector<Step>& steps, std::string& failed) {
        board.Dir().WriteFile("DOOR32.SYS", "2\r\n3\r\n38400\r\nLantern Hill BBS\r\n" +
                                                caller.Number + "\r\n" + caller.Name + "\r\n" +
                                                caller.Alias + "\r\n10\r\n998\r\n1\r\n1\r\n");
        CallerLine line(LineKind::Socket,
                        board.DoorCommand(BuiltProgram("ft"), "ft/ft.cfg", LineKind::Socket));
        VisibleText screen(line.FromProgram());
        const bool followed = FollowSteps(line, screen, steps, failed);
        if (!followed) line.HangUp();
        const std::optional<ExitStatus> status = line.WaitExit();
        return followed && status == ExitStatus::Exited(0);
    }

    std::optional<std::string> Data(const std::string& name) const {
        return board.Dir().ReadFile("ft/data/" + name);
    }

    SampleBoard board{std::string(DOORKIT_SOURCE_DIR) + "/samples"};
};

TEST_P(FtOnARealBoard, ANoteIsFiledUnderTheRecipientsNumberAndShownToThemOnce) {
    const RealBoard& c = GetParam();
    std::string failed;
    ASSERT_TRUE(Call(c.Sender,
                     {{"(Enter = Exit)", "1\r"},
                      {"Use Your Alias?", "\r"},
                      {" 1: ", c.Typed + "\r"},
                      {"Looking for User...Found!", ""},
                      {" 2: ", "\r"},
                      {"  1: ", "Hello from the board\r/S\r"},
                      {"Press [ANY KEY] to continue:", " "},
                      {"(Enter = Exit)", "\r"}},
                     failed))
        << failed;
    const std::string note = Data("3.bbs").value_or("");
    EXPECT_NE(note.find("Hello from the board"), std::string::npos) << "not filed as 3.bbs";
    for (const auto& entry : std::filesystem::directory_iterator(board.Dir().Path("ft/data")))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".bbs") &&
                     entry.path().filename() != "3.bbs")
            << entry.path();

    // Its colour codes rendered: the title reads as one text only so.
    const std::string recipient = c.Typed == "tom hill" ? "Tom Hill" : "Dan Smith";
    ASSERT_TRUE(Call(c.Recipient,
                     {{"Flitnote for " + recipient + " from " + c.Sender.Name + " On ", ""},
                      {"Hello from the board", ""},
                      {"More [Y]es", "Y"},
                      {"(Enter = Exit)", "\r"}},
                     failed))
        << failed;
    EXPECT_FALSE(Data("3.bbs"));
    EXPECT_EQ(Data("3.seen.bbs"), note);

    // Once: the next call goes straight to the menu, with no note to page.
    ASSERT_TRUE(Call(c.Recipient, {{"(Enter = Exit)", "\r"}}, failed)) << failed;
    EXPECT_EQ(Data("3.seen.bbs"), note);
}

INSTANTIATE_TEST_SUITE_P(Boards, FtOnARealBoard, ::testing::ValuesIn(kBoards), PrintedName());

// A user file the door cannot read: the caller is told which, and the
// door's log says why.
TEST(FtUserFile, ThatCannotBeReadIsToldToTheCallerAndWhyToTheLog) {
    DoorCall call("ft", LineKind::Pipes, [](const TempDir& board) {
        board.WriteFile("ft/users.dat", "Dear sysop,\r\nthe users are elsewhere.\r\n");
    });
    ASSERT_TRUE(call.Follow({{"(Enter = Exit)", "1\r"},
                             {"Use Your Alias?", "\r"},
                             {" 1: ", "jane doe\r"},
                             {"Not Found!", ""},
                             {"User file ( ft/users.dat ) could not be read", ""},
                             {" 1: ", "\r"},
                             {"(Enter = Exit)", "\r"}}))
        << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
    const std::string log = call.Board().ReadFile("ft/data/ft.log").value_or("");
    EXPECT_NE(log.find("User file ( ft/users.dat ) is none of the user files the door reads"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace kit::testing
