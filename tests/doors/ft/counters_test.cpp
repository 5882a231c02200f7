/*
 * Checks the small file that keeps the start date and the number of messages. OpenCounters reads
 * it or creates it when the door starts, and AddToCounters later adds deliveries to whatever count
 * is on file by then. The tests compare the file byte for byte, including the blank on either side
 * of the number.
 */
#include "doors/ft/counters.h"

#include <gtest/gtest.h>

#include "kit/platform/os/shared_file.h"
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
    // The file is stored in capitals and asked for in small letters; the last check makes sure
    // that no second file was created beside it.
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
    // The folder does not exist, so the file can be neither opened nor created, and the door ends
    // with 2 before the lambda finishes.
    EXPECT_EQ(board.t.Run([&] { OpenCounters(board.t.door, path); }), 2);
    EXPECT_NE(board.Screen().find("( " + path + " )"), std::string::npos) << board.Screen();
}

// Another node that delivered meanwhile raised the count on file; both
// nodes' deliveries stay counted.
TEST(Counters, DeliveriesAreAddedToTheCountOnFile) {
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
        bool added = false;
        EXPECT_FALSE(board.t.Run([&] {
            added =
                AddToCounters(board.t.door, board.DataDir + "/ft.dat", "11-30-2026", c.delivered);
        }));
        EXPECT_TRUE(added) << c.onFile;
        EXPECT_EQ(board.Read("ft.dat"), c.after) << c.onFile;
    }
}

// Another node holding the file's lock is waited for on the clock, a minute
// at most; then the count is left alone rather than written unlocked.
TEST(Counters, ALockAnotherNodeKeepsIsWaitedForAMinuteThenLeftAlone) {
    FtBoard board;
    board.Write("ft.dat", "12-01-2026\r\n 9 \r\n");
    // A second handle plays the other node and keeps its lock until the test ends.
    auto other = kit::SharedFile::Open(board.DataDir + "/ft.dat");
    ASSERT_TRUE(other);
    ASSERT_EQ(other->Lock(0, 0), kit::FileResult::Ok);
    const std::int64_t start = board.t.os.clock.NowMs();
    // Starts as true, so the false expected below can only come from the call.
    bool added = true;
    EXPECT_FALSE(board.t.Run(
        [&] { added = AddToCounters(board.t.door, board.DataDir + "/ft.dat", "11-30-2026", 1); }));
    EXPECT_FALSE(added);
    // Measured on the board's own clock: the wait lasts the full 60 seconds and gives up within
    // one more.
    EXPECT_GE(board.t.os.clock.NowMs() - start, 60'000);
    EXPECT_LT(board.t.os.clock.NowMs() - start, 61'000);
    EXPECT_EQ(board.Read("ft.dat"), "12-01-2026\r\n 9 \r\n");
}

}  // namespace
}  // namespace ft
