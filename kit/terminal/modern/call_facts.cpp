/*
 * Turns the session's number fields into whole numbers, enums and chrono durations, and hands
 * durations back to the classic time calls as floats. Nothing is kept here: each answer is worked
 * out afresh from the door, so it can change while the call runs.
 */
#include "kit/terminal/modern/call_facts.h"

#include <algorithm>

#include "kit/base/number_text.h"
#include "kit/session/caller_line.h"
#include "kit/session/session_time.h"
#include "kit/terminal/time_check.h"

namespace kit {

Graphics CallerGraphics(const Door& door) {
    switch (RoundToInt(door.Session.GraphicsMode)) {
        case 1:
            return Graphics::Ansi;
        case 2:
            return Graphics::Avatar;
        default:
            return Graphics::Plain;
    }
}

int NodeNumber(const Door& door) {
    return RoundToInt(door.Session.NodeNumber);
}

int SecurityLevel(const Door& door) {
    return door.Session.Caller.SecurityLevel;
}

bool IsLocalCall(const Door& door) {
    return door.Session.BaudRate == 1;
}

std::chrono::minutes TimeRemaining(Door& door) {
    // A caller three minutes over, at -3, is reported as 0.
    return std::chrono::minutes(std::max(0, RoundToInt(TimeLeft(door))));
}

void GiveTime(Door& door, std::chrono::minutes minutes) {
    AdjustTime(door, static_cast<float>(minutes.count()));
}

void Pause(Door& door, std::chrono::seconds seconds) {
    PauseSeconds(door, static_cast<float>(seconds.count()));
}

}  // namespace kit
