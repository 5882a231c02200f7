#include "kit/platform/os/real_clock.h"

#include <windows.h>

#include <algorithm>
#include <ctime>

namespace kit {
namespace {

// FILETIME counts 100-nanosecond steps from 1601; the clock counts from 1970.
constexpr std::int64_t kEpochIn100ns = 116444736000000000;

}  // namespace

RealClock::RealClock(std::optional<std::int64_t> startsAtMs) {
    if (startsAtMs) shiftMs_ = *startsAtMs - SystemMs();
}

std::int64_t RealClock::SystemMs() const {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const std::int64_t steps =
        static_cast<std::int64_t>((std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime);
    return (steps - kEpochIn100ns) / 10'000;
}

std::int64_t RealClock::NowMs() {
    latest_ = std::max(latest_, SystemMs() + shiftMs_);
    return latest_;
}

CivilTime RealClock::ToCivil(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    // Worked out once a second, and again when the zone was set anew (_tzset).
    const CivilKey key{seconds, _timezone, nullptr};
    if (civil_ && civilKey_ == key) return *civil_;
    std::tm t{};
    ::localtime_s(&t, &seconds);
    civil_ = CivilTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                       t.tm_min,         t.tm_sec,     t.tm_wday};
    civilKey_ = key;
    return *civil_;
}

}  // namespace kit
