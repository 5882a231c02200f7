#include "kit/platform/line/caller_terminal.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace kit {
namespace {

// How long the caller's side is given to take the door's last output.
constexpr std::int64_t kTakeMs = 1000;

std::int64_t MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

void CallerTerminal::Take(int fd) {
    if (raw_ || !::isatty(fd)) return;
    fd_ = fd;
    raw_.emplace(fd);
}

void CallerTerminal::Wrote() {
    if (raw_) wroteAtMs_ = MonotonicMs();
}

void CallerTerminal::PutBack() {
    if (!raw_) return;
    if (wroteAtMs_ != 0) {
        const std::int64_t until = wroteAtMs_ + kTakeMs;
        for (std::int64_t now = MonotonicMs(); now < until; now = MonotonicMs()) {
            // No events asked for: only a hang-up (always told) ends it early.
            pollfd watch{fd_, 0, 0};
            if (::poll(&watch, 1, static_cast<int>(until - now)) > 0) break;
        }
    }
    ::tcflush(fd_, TCIFLUSH);
    raw_.reset();
    wroteAtMs_ = 0;
}

}  // namespace kit
