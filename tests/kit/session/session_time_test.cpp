/*
 * Checks the minutes left and the minutes credited around midnight, where a deadline counts
 * minutes from the first day's midnight and may pass 1440, so that 1450 is ten past midnight on
 * the next day.
 */
#include "kit/session/session_time.h"

#include <gtest/gtest.h>

#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

TEST(TimeLeft, CountsOnAcrossMidnight) {
    TestDoor t;
    t.os.clock.Set(2026, 12, 23, 23, 50, 0);
    t.StartLocal();
    t.s.SessionDeadline = 1450;  // ten past midnight

    t.os.clock.SetTimeOfDay(23, 55, 0);
    EXPECT_EQ(TimeLeft(t.door), 15);
    t.os.clock.Set(2026, 12, 24, 0, 5, 0);
    EXPECT_EQ(TimeLeft(t.door), 5);
    t.os.clock.Set(2026, 12, 24, 0, 12, 0);
    // Time overrun comes out negative and is not held at 0.
    EXPECT_EQ(TimeLeft(t.door), -2);
}

TEST(TimeLeft, WithoutASessionClockADeadlineBehindTheClockLiesAfterMidnight) {
    TestDoor t;
    t.os.clock.SetTimeOfDay(23, 55, 0);
    t.s.SessionDeadline = 1450;
    EXPECT_EQ(TimeLeft(t.door), 15);
    t.s.SessionDeadline = 10;
    // 23:55 is minute 1435, so minute 10 is taken as tomorrow's: 1450 - 1435 = 15.
    EXPECT_EQ(TimeLeft(t.door), 15);
}

TEST(CreditElapsed, AddsWholeMinutesAlsoAcrossMidnight) {
    const struct {
        int startSeconds;
        int hour, minute, second;
        float credited;
    } cases[] = {
        {12 * 3600, 12, 3, 50, 3},  // 3 minutes 50 seconds
        {86400 - 10, 0, 0, 50, 1},  // ten seconds before to fifty after midnight
        {12 * 3600, 12, 0, 59, 0},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.os.clock.Set(2026, 12, 24, c.hour, c.minute, c.second);
        t.s.SessionDeadline = 700;
        t.s.TimeCredit = 2;
        CreditElapsed(t.door, static_cast<float>(c.startSeconds));
        // Deadline and credit grow by the same whole minutes: 230 seconds take them from 700 to
        // 703 and from 2 to 5.
        EXPECT_EQ(t.s.SessionDeadline, 700 + c.credited) << c.startSeconds;
        EXPECT_EQ(t.s.TimeCredit, 2 + c.credited);
    }
}

}  // namespace
}  // namespace kit
