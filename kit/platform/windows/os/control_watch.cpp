#include "kit/platform/windows/os/control_watch.h"

#include "kit/platform/os/terminal_signals.h"

#include <atomic>

namespace kit {
namespace {

// Windows ends a program this long after its closing console's event came.
constexpr DWORD kClosingGraceMs = 4500;

std::atomic<bool> gHangup{false};
std::atomic<bool> gShellRuns{false};

// Made once and never closed: the handler's thread may be waiting on them
// as the watch ends.
struct Events {
    HANDLE Wake = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE CallEnded = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

Events& TheEvents() {
    static Events events;
    return events;
}

BOOL WINAPI OnControl(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            if (gShellRuns) return TRUE;
            gHangup = true;
            ::SetEvent(TheEvents().Wake);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            gHangup = true;
            ::SetEvent(TheEvents().Wake);
            ::WaitForSingleObject(TheEvents().CallEnded, kClosingGraceMs);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

ControlWatch::ControlWatch() {
    gHangup = false;
    ::ResetEvent(TheEvents().Wake);
    ::ResetEvent(TheEvents().CallEnded);
    ::SetConsoleCtrlHandler(OnControl, TRUE);
}

ControlWatch::~ControlWatch() {
    ::SetEvent(TheEvents().CallEnded);
    ::SetConsoleCtrlHandler(OnControl, FALSE);
}

bool ControlWatch::HangupRequested() const {
    return gHangup;
}

HANDLE ControlWatch::WakeEvent() const {
    return TheEvents().Wake;
}

void ControlWatch::LeaveInterruptsToShell(bool shellRuns) {
    gShellRuns = shellRuns;
}

void IgnoreTerminalSignals() {
    ::SetConsoleCtrlHandler(nullptr, TRUE);
}

}  // namespace kit
