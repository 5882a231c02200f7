#pragma once
// The board's ways of asking a door to hang up on Windows, the console's
// control events (Ctrl-Break, Ctrl-C, the console closing, log-off and
// shut-down), caught into a flag and an event, so that a wait wakes for
// them. Windows runs the handler on a thread of its own and ends the
// program as soon as it returns from a closing console, a log-off or a
// shut-down: it holds that thread until the door has finished its call
// (the watch's end), so the drop file still goes back. One watch at a time
// in a process.

#include <windows.h>

namespace kit {

class ControlWatch {
public:
    ControlWatch();
    ~ControlWatch();
    ControlWatch(const ControlWatch&) = delete;
    ControlWatch& operator=(const ControlWatch&) = delete;

    bool HangupRequested() const;
    // Signalled once a hang-up was asked for, and from then on.
    HANDLE WakeEvent() const;

    // While the sysop's shell runs, Ctrl-C and Ctrl-Break on the console
    // are the shell's business, not a hang-up.
    void LeaveInterruptsToShell(bool shellRuns);
};

}  // namespace kit
