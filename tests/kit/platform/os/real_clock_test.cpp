#include "kit/platform/os/real_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kit {
namespace {

// Sets the time zone for one test and puts the former one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // Copied, because the string getenv points to may not survive the setenv that follows.
        if (const char* found = std::getenv("TZ")) found_ = found;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (found_) {
            ::setenv("TZ", found_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> found_;
};

TEST(RealClock, ReadsInstantsInTheLocalTimeZone) {
    RealClock clock;
    const std::int64_t instant = 1'798'027'200'000;  // 2026-12-23 12:00:00 UTC, a Wednesday
    {
        TimeZone zone("UTC0");
        // The extra 999 ms must be cut off, not rounded up to 12:00:01.
        const CivilTime t = clock.ToCivil(instant + 999);
        EXPECT_EQ(std::make_tuple(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.WeekDay),
                  std::make_tuple(2026, 12, 23, 12, 0, 0, 3));
    }
    {
        // In a POSIX zone string a positive offset lies west of UTC, so 12:00 less 13 hours is
        // 23:00 on Tuesday the 22nd.
        TimeZone zone("XST13");  // thirteen hours behind: the day before
        const CivilTime t = clock.ToCivil(instant);
        EXPECT_EQ(std::make_tuple(t.Year, t.Month, t.Day, t.Hour, t.WeekDay),
                  std::make_tuple(2026, 12, 22, 23, 2));
    }
}

// Past the last second a 32-bit time_t holds (2038-01-19 03:14:07 UTC),
// which a 32-bit system passes only with 64-bit time, as the kit builds there.
TEST(RealClock, ReadsInstantsPast2038) {
    RealClock clock;
    TimeZone zone("UTC0");
    const CivilTime t = clock.ToCivil(2'214'129'600'000);  // 2040-02-29 12:00:00 UTC
    EXPECT_EQ(std::make_tuple(t.Year, t.Month, t.Day, t.Hour, t.WeekDay),
              std::make_tuple(2040, 2, 29, 12, 3));
}

TEST(RealClock, ReadsTheWallClock) {
    RealClock clock;
    // The second may turn between the two readings, hence the tolerance of one.
    EXPECT_NEAR(static_cast<double>(clock.NowMs() / 1000), static_cast<double>(std::time(nullptr)),
                1.0);
}

TEST(RealClock, StartedAtAMomentReadsItAndMovesOnInRealTime) {
    const std::int64_t moment = 2'208'988'799'000;  // 2039-12-31 23:59:59 UTC
    RealClock clock(moment);
    const std::int64_t first = clock.NowMs();
    EXPECT_GE(first, moment);
    EXPECT_LT(first, moment + 60'000);
    timespec pause{0, 5'000'000};
    ::nanosleep(&pause, nullptr);
    EXPECT_GT(clock.NowMs(), first);
}

}  // namespace
}  // namespace kit
