/*
 * Turns a clock's local calendar fields into seconds, minutes, text and a day number. Whatever
 * concerns the present moment reads the clock once, so its fields belong to one instant; the day
 * number takes its instant from the caller.
 */
#include "kit/platform/os/clock.h"

#include <cstdio>

namespace kit {

int SecondsSinceMidnight(Clock& clock) {
    const CivilTime t = clock.Now();
    return t.Hour * 3600 + t.Minute * 60 + t.Second;
}

int MinuteOfDay(Clock& clock) {
    const CivilTime t = clock.Now();
    return t.Hour * 60 + t.Minute;
}

std::string DateText(Clock& clock) {
    const CivilTime t = clock.Now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.Month, t.Day, t.Year);
    return text;
}

std::string ClockText(Clock& clock) {
    const CivilTime t = clock.Now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return text;
}

std::int64_t LocalDayNumber(Clock& clock, std::int64_t ms) {
    const CivilTime t = clock.ToCivil(ms);
    // Days from the civil date (Howard Hinnant's days_from_civil).
    const int y = t.Year - (t.Month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Years run from March, so a leap day comes last: 1 March gives 0, 1 January 306.
    const unsigned doy = (153 * (t.Month + (t.Month > 2 ? -3 : 9)) + 2) / 5 + t.Day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970: 4 * 146097 + 135080 - 719468 = 0.
    return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace kit
