#pragma once
// How a call ended, as the log names it and the exit code tells the board.

#include <string_view>

namespace kit {

enum class CallEnding {
    Normal,
    TimeUp,
    Inactivity,
    CarrierLost,
    SysopSentBack,  // the sysop's F8
    Refused,        // the door would not start (busy, its own files missing)
    Error,
};

// Exit codes: 0 a call that ran and ended, 1 an error during the call,
// 2 a start-up that did not go on.
inline constexpr int kExitCallEnded = 0;
inline constexpr int kExitCallError = 1;
inline constexpr int kExitStartupFailure = 2;

std::string_view CallEndingText(CallEnding ending);
int ExitCodeOf(CallEnding ending);

}  // namespace kit
