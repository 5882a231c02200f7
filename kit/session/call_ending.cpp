/*
 * Turns the way a call ended into the log's wording and the program's exit code; both are plain
 * lookups on the same enum.
 */
#include "kit/session/call_ending.h"

namespace kit {

std::string_view CallEndingText(CallEnding ending) {
    switch (ending) {
        case CallEnding::Normal:
            return "normal";
        case CallEnding::TimeUp:
            return "time up";
        case CallEnding::Inactivity:
            return "inactivity";
        case CallEnding::CarrierLost:
            return "carrier lost";
        case CallEnding::SysopSentBack:
            return "sysop's F8";
        case CallEnding::Refused:
            return "refused";
        case CallEnding::Error:
            return "error";
    }
    return "error";
}

int ExitCodeOf(CallEnding ending) {
    // Time up, inactivity, a lost carrier and F8 fall through to 0, like a normal end.
    if (ending == CallEnding::Refused) return kExitStartupFailure;
    if (ending == CallEnding::Error) return kExitCallError;
    return kExitCallEnded;
}

}  // namespace kit
