#pragma once
// The machine's wall clock, seen through the local time zone.

#include <cstdint>
#include <ctime>
#include <optional>

#include "kit/platform/os/clock.h"

namespace kit {

class RealClock : public Clock {
public:
    // Reads the machine's time. Given a moment (milliseconds since the
    // epoch), the clock reads that moment now and moves on from it in real
    // time: a door's tests run it so on a date of their choosing.
    explicit RealClock(std::optional<std::int64_t> startsAtMs = std::nullopt);

    // Milliseconds of CLOCK_REALTIME; when the system clock is set back, the
    // reading stands still until it catches up, so waits and the time left
    // never run backwards.
    std::int64_t NowMs() override;
    CivilTime ToCivil(std::int64_t ms) override;

private:
    std::int64_t SystemMs() const;

    std::int64_t shiftMs_ = 0;
    std::int64_t latest_ = 0;
    // The second last asked for, in the zone it was asked in.
    struct CivilKey {
        std::time_t Second = 0;
        long ZoneOffset = 0;
        const char* ZoneName = nullptr;
        bool operator==(const CivilKey&) const = default;
    };
    CivilKey civilKey_;
    std::optional<CivilTime> civil_;
};

}  // namespace kit
