#include "kit/platform/os/real_clock.h"

#include <algorithm>
#include <ctime>

namespace kit {

RealClock::RealClock(std::optional<std::int64_t> startsAtMs) {
    if (startsAtMs) shiftMs_ = *startsAtMs - SystemMs();
}

std::int64_t RealClock::SystemMs() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

std::int64_t RealClock::NowMs() {
    latest_ = std::max(latest_, SystemMs() + shiftMs_);
    return latest_;
}

CivilTime RealClock::ToCivil(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    // Asked for on every line a door prints (the time left): worked out
    // once a second, and again when the zone was set anew (tzset).
    const CivilKey key{seconds, ::timezone, ::tzname[0]};
    if (civil_ && civilKey_ == key) return *civil_;
    std::tm t{};
    ::localtime_r(&seconds, &t);
    civil_ = CivilTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                       t.tm_min,         t.tm_sec,     t.tm_wday};
    civilKey_ = key;
    return *civil_;
}

}  // namespace kit
