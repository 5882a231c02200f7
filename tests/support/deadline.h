#pragma once
// The end of a wait, so that a loop of short waits never outlasts the one
// timeout the test gave.

#include <chrono>

namespace kit::testing {

using std::chrono::milliseconds;

// Long enough for a loaded machine; a test that needs it has failed anyway.
inline constexpr milliseconds kE2eTimeout{10000};

class Deadline {
public:
    explicit Deadline(milliseconds timeout) : end_(Clock::now() + timeout) {}

    bool Passed() const { return Clock::now() >= end_; }
    // What is left, rounded up so that a wait never ends just short of it.
    milliseconds Remaining() const {
        const auto left = std::chrono::ceil<milliseconds>(end_ - Clock::now());
        return left > milliseconds::zero() ? left : milliseconds::zero();
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point end_;
};

}  // namespace kit::testing
