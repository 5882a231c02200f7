#pragma once
// The sysop's terminal changing its size (SIGWINCH), caught into a byte on
// a pipe, so that a poll() wakes for it and the console paints anew. One
// watch at a time in a process; the former handler comes back when it ends.

#include <signal.h>

#include "kit/platform/os/descriptor.h"

namespace kit {

class ResizeWatch {
public:
    ResizeWatch();
    ~ResizeWatch();
    ResizeWatch(const ResizeWatch&) = delete;
    ResizeWatch& operator=(const ResizeWatch&) = delete;

    // Turns readable when the size changed; Drain() empties it.
    int WakeFd() const { return wakeRead_.Get(); }
    void Drain();

private:
    UniqueFd wakeRead_;
    UniqueFd wakeWrite_;
    struct sigaction found_ {};
};

}  // namespace kit
