#include "doors/ft/counters.h"

#include <gtest/gtest.h>

#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using testing::FtBoard;

TEST(Counters, FirstRunCreatesTheFileWithTodayAndZero) {
    FtBoard board;
    Counters counters;
    EXPECT_FALSE(
        board.t.Run([&] { counters = OpenCounters(board.t.door, board.DataDir + "\\ft.dat"); }));
    EXPECT_EQ(board.Read("ft.dat"), "12-23-2026\r\n 0 \r\n");
    EXPECT_EQ(counters.StartDate, "12-23-2026");
    EXPECT_EQ(counters.MessageCount, 0);
}

TEST(Counters, ExistingFileIsReadAsItStands) {
    FtBoard board;
    board.Write("FT.DAT", "01-02-2025\r\n 41 \r\n");
    Counters counters;
    board.t.Run([&] { counters = OpenCounters(board.t.door, board.DataDir + "\\ft.dat"); });
    EXPECT_EQ(counters.StartDate, "01-02-2025");
    EXPECT_EQ(counters.MessageCount, 41);
    EXPECT_EQ(board.Read("FT.DAT"), "01-02-2025\r\n 41 \r\n");
    EXPECT_FALSE(board.Read("ft.dat"));
}

TEST(Counters, FileThatCannotBeMadeEndsTheDoorNamingIt) {
    FtBoard board;
    const std::string path = board.DataDir + "/missing/ft.dat";
    board.t.StartLocal();
    EXPECT_EQ(board.t.Run([&] { OpenCounters(board.t.door, path); }), 2);
    EXPECT_NE(board.Screen().find("( " + path + " )"), std::string::npos) << board.Screen();
}

// Another node that left meanwhile raised the count on file; both sessions'
// deliveries stay counted.
TEST(Counters, LeavingAddsThisSessionToTheCountOnFile) {
    const struct {
        std::string onFile;
        int delivered;
        std::string after;
    } cases[] = {
        {"12-01-2026\r\n 50 \r\n", 3, "12-01-2026\r\n 53 \r\n"},
        {"12-01-2026\r\n 1234567 \r\n", 0, "12-01-2026\r\n 1234567 \r\n"},
        {"12-01-2026\r\n 9 \r\ngarbage after the count\r\n", 1, "12-01-2026\r\n 10 \r\n"},
        {"", 2, "11-30-2026\r\n 2 \r\n"},
    };
    for (const auto& c : cases) {
        FtBoard board;
        board.Write("ft.dat", c.onFile);
        AddToCounters(board.DataDir + "\\ft.dat", "11-30-2026", c.delivered);
        EXPECT_EQ(board.Read("ft.dat"), c.after) << c.onFile;
    }
}

}  // namespace
}  // namespace ft
