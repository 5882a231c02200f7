#pragma once
// The platform of the system the door runs on, as a door's main() builds
// it: each system's room makes its own (Linux's RealPlatform, Windows's
// WindowsPlatform), and the kit above sees only the seam.

#include <cstdint>
#include <memory>
#include <optional>

#include "kit/platform/platform.h"

namespace kit {

enum class ConsoleChoice {
    // The terminal (Windows: the console) the door was started on, when it
    // has one, else none.
    Detect,
    // No console even on a terminal: standard input and output belong to
    // the caller.
    Headless,
};

// `clockStartsAtMs`: the clock reads that moment at the start and moves on
// from it, for a door's tests (RealClock's).
std::unique_ptr<Platform> SystemPlatform(ConsoleChoice choice,
                                         std::optional<std::int64_t> clockStartsAtMs);

}  // namespace kit
