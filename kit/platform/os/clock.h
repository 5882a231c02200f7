#pragma once
// Wall-clock time as the doors read it: an absolute millisecond count kept by
// the platform, seen through the local calendar.

#include <cstdint>
#include <string>

namespace kit {

struct CivilTime {
    int Year = 1970;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int WeekDay = 4;  // 0 = Sunday
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch, in local wall-clock terms: the value
    // moves on monotonically and never jumps back within a run.
    virtual std::int64_t NowMs() = 0;
    // The local calendar date and time of an absolute instant.
    virtual CivilTime ToCivil(std::int64_t ms) = 0;

    CivilTime Now() { return ToCivil(NowMs()); }
};

inline constexpr std::int64_t kMsPerDay = 86'400'000;

// Whole seconds since local midnight (0..86399).
int SecondsSinceMidnight(Clock& clock);
// Whole minutes since local midnight (0..1439).
int MinuteOfDay(Clock& clock);
// "MM-DD-YYYY".
std::string DateText(Clock& clock);
// "HH:MM:SS"; its first five characters are the "HH:MM" the doors show.
std::string ClockText(Clock& clock);
// Local day number of an instant: midnight-to-midnight days counted from the epoch.
std::int64_t LocalDayNumber(Clock& clock, std::int64_t ms);

}  // namespace kit
