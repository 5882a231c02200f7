/*
 * Feeds a simulated remote caller's bytes to a door and checks which keys come out, which early
 * bytes are thrown away and what a small window makes the door say. Bytes go in through
 * CallerTypes, or through Feed with an arrival time, and come out through AwaitKey, PeekRemoteKey,
 * ReadRemoteChar or DoorGetKey. Time is read from t.os.clock, so waits can be compared to the
 * millisecond. The type-ahead and window tests first set FirstScreenSent to false, which puts the
 * door back to before its first output.
 */
#include "kit/session/caller_line.h"

#include <gtest/gtest.h>

#include "kit/terminal/input.h"
#include "kit/terminal/output.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

const std::string kEsc = "\x1b";

// An extended key is two characters, a NUL and then the scan code. The braces keep the NUL, where
// a plain C string would end at it.
std::string Ext(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

TEST(CallerLineKeys, ALoneEscComesOnceNothingFollowsItForAMoment) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    t.CallerTypes(kEsc);
    EXPECT_EQ(AwaitKey(t.door), kEsc);
    // The door slept through the moment instead of looking again and again.
    EXPECT_EQ(t.os.clock.NowMs(), start + 50);
    EXPECT_LE(t.os.waits, 2);
}

// So that a loop over the count never spins while an ESC waits for its rest.
TEST(CallerLineKeys, AHeldEscCountsAsWaitingOnceItsMomentIsOver) {
    TestDoor t;
    t.StartRemote(0);
    t.CallerTypes(kEsc);
    EXPECT_EQ(RemoteWaiting(t.door), 1);
    // The ESC was counted while it lay on the line, but this read gives nothing, because the byte
    // may be the start of a longer key. From here until 50 ms have passed the count is 0.
    EXPECT_EQ(ReadRemoteChar(t.door), "");
    EXPECT_EQ(RemoteWaiting(t.door), 0);
    t.os.clock.Advance(50);
    EXPECT_EQ(RemoteWaiting(t.door), 1);
    EXPECT_EQ(ReadRemoteChar(t.door), kEsc);
    EXPECT_EQ(RemoteWaiting(t.door), 0);
}

TEST(CallerLineKeys, EscAndAKeyInOneReadAreTwoKeysAtOnce) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    // Each ESC here is settled by the byte behind it, since none of those bytes goes on with a
    // sequence: "!" settles the first, the third ESC settles the second and "q" settles the third.
    // So the 50 ms are never needed.
    t.CallerTypes(kEsc + "!" + kEsc + kEsc + "q");
    EXPECT_EQ(AwaitKey(t.door), kEsc);
    EXPECT_EQ(AwaitKey(t.door), "!");
    EXPECT_EQ(AwaitKey(t.door), kEsc);
    EXPECT_EQ(AwaitKey(t.door), kEsc);
    EXPECT_EQ(AwaitKey(t.door), "q");
    EXPECT_EQ(t.os.clock.NowMs(), start) << "nothing waited for the rest of a key";
}

TEST(CallerLineKeys, EscThenALetterAfterAPauseAreTwoKeys) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    t.Caller().Feed(kEsc, start);
    // A "[" could carry on a sequence, but 400 ms is far beyond the 50 ms an ESC is held, so it
    // counts as typed by itself.
    t.Caller().Feed("[", start + 400);
    EXPECT_EQ(AwaitKey(t.door), kEsc);
    EXPECT_EQ(AwaitKey(t.door), "[");
}

TEST(CallerLineKeys, ASequenceSplitAcrossTwoReadsIsOneKey) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    t.Caller().Feed("\x1b[", start);
    // 20 ms is inside the 50 ms, so the B still completes ESC [ B, cursor down. The count of 0
    // afterwards shows that no byte of it is left over as a key.
    t.Caller().Feed("B", start + 20);
    EXPECT_EQ(AwaitKey(t.door), Ext(80));
    EXPECT_EQ(RemoteWaiting(t.door), 0);
}

TEST(CallerLineKeys, CursorKeysGiveTheCharactersTheDoorAskedFor) {
    TestDoor t;
    t.StartRemote(0);
    // The four characters stand for up, down, left and right in that order, and both the ESC [ and
    // ESC O forms are mapped. Home has no place in the string and stays an extended key.
    t.door.Settings.CallerCursorKeys = "8246";
    t.CallerTypes("\x1b[A\x1bOB\x1b[D\x1b[C\x1b[H");
    EXPECT_EQ(AwaitKey(t.door), "8");
    EXPECT_EQ(AwaitKey(t.door), "2");
    EXPECT_EQ(AwaitKey(t.door), "4");
    EXPECT_EQ(AwaitKey(t.door), "6");
    EXPECT_EQ(AwaitKey(t.door), Ext(71));
}

TEST(CallerTypeAhead, WhatWaitedBeforeTheFirstScreenIsDroppedWhatCameAfterIsKept) {
    TestDoor t;
    t.StartRemote(0);
    t.door.CallerLine.FirstScreenSent = false;  // a door just opened
    const std::int64_t start = t.os.clock.NowMs();
    t.Caller().Feed("\r", start);
    t.Caller().Feed("\n", start + 1);  // the rest of the board's Enter, late
    // This is the first byte that may answer the prompt. The clock check at the end shows that the
    // call returned at the very moment it arrived.
    t.Caller().Feed("x", start + 5000);
    t.s.AllowedKeys = "x";
    DoorGetKey(t.door, "Menu: ", 0, -1, 14);
    EXPECT_EQ(t.s.InputLine, "x");
    EXPECT_EQ(t.os.clock.NowMs(), start + 5000);
}

TEST(CallerTypeAhead, KeysBeforeAnyScreenAreNobodysAnswer) {
    TestDoor t;
    t.StartRemote(0);
    t.door.CallerLine.FirstScreenSent = false;
    t.CallerTypes("q");
    // The peek gives nothing although "q" was typed, and the "q" does not come back after the
    // screen either: the next peek finds "y".
    EXPECT_EQ(PeekRemoteKey(t.door), "");
    DoorPrint(t.door, "Menu", 0, 1, 7);
    t.CallerTypes("y");
    EXPECT_EQ(PeekRemoteKey(t.door), "y");
}

// However fast the line keeps filling, dropping the type-ahead ends: one
// look takes it, and what comes after is typed at the first screen.
TEST(CallerTypeAhead, OneLookTakesItFromALineThatNeverRunsDry) {
    TestDoor t;
    t.StartRemote(0);
    t.door.CallerLine.FirstScreenSent = false;
    // 1 << 20 is 1,048,576 characters, more than the one look takes, so a "y" is still there to be
    // read after the screen.
    t.CallerTypes(std::string(std::size_t{1} << 20, 'y'));
    DoorPrint(t.door, "Menu", 0, 1, 7);
    EXPECT_EQ(PeekRemoteKey(t.door), "y");
}

TEST(CallerWindow, ASmallWindowIsToldOnceBeforeTheFirstScreen) {
    // 79x25 fails by its columns alone and 80x23 by its rows alone. 80x24 is the smallest window
    // here that brings no notice.
    const struct {
        int columns, rows;
        bool told;
    } cases[] = {{79, 25, true}, {80, 23, true}, {40, 12, true}, {80, 24, false}, {132, 50, false}};
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote(0);
        t.door.CallerLine.FirstScreenSent = false;
        t.Caller().window = WindowSize{c.columns, c.rows};
        DoorPrint(t.door, "Menu", 0, 1, 7);
        // A second print, so that a notice sent with every screen would show up in the received
        // text.
        DoorPrint(t.door, "Again", 0, 1, 7);
        const std::string notice = "This door needs an 80x25 screen; yours is " +
                                   std::to_string(c.columns) + "x" + std::to_string(c.rows) +
                                   ".\r\n";
        EXPECT_EQ(t.TakeReceived(), (c.told ? notice : "") + "Menu\r\nAgain\r\n")
            << c.columns << "x" << c.rows;
    }
}

TEST(CallerWindow, NothingIsToldWhenTheLineNeverReportsAWindow) {
    TestDoor t;
    t.StartRemote(0);
    t.door.CallerLine.FirstScreenSent = false;
    DoorPrint(t.door, "Menu", 0, 1, 7);
    EXPECT_EQ(t.TakeReceived(), "Menu\r\n");
}

}  // namespace
}  // namespace kit
