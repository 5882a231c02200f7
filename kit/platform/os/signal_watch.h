#pragma once
// The board's ways of asking a door to hang up, SIGHUP and SIGTERM, caught
// into a flag and a byte on a pipe, so that a poll() wakes for them. SIGPIPE
// is ignored: a write to a line that closed fails with EPIPE instead of
// ending the door. One watch at a time in a process; the former handlers
// come back when it ends.

#include <signal.h>

#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/terminal_signals.h"

namespace kit {

class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    bool HangupRequested() const;
    // Turns readable when a signal came; Drain() empties it.
    int WakeFd() const { return wakeRead_.Get(); }
    void Drain();

private:
    UniqueFd wakeRead_;
    UniqueFd wakeWrite_;
    struct sigaction foundHangup_ {};
    struct sigaction foundTerminate_ {};
    struct sigaction foundPipe_ {};
};

}  // namespace kit
