#pragma once
// The machine's wall clock, seen through the local time zone.

#include <cstdint>

#include "kit/platform/os/clock.h"

namespace kit {

class RealClock : public Clock {
public:
    // Milliseconds of CLOCK_REALTIME; when the system clock is set back, the
    // reading stands still until it catches up, so waits and the time left
    // never run backwards.
    std::int64_t NowMs() override;
    CivilTime ToCivil(std::int64_t ms) override;

private:
    std::int64_t latest_ = 0;
};

}  // namespace kit
