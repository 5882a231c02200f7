#pragma once
// How a call ends, thrown from wherever it ends and caught where the door's
// program was started (RunDoor): the code to exit with, the caller gone, or
// a start-up that cannot go on. None is an std::exception, so that no
// handler of ordinary errors swallows the end of the call.

#include <string>
#include <vector>

namespace kit {

// The program ends with this code; thrown once the door has closed.
struct DoorExit {
    int Code = 0;
};

// The caller's carrier is gone: the call is closed without a caller.
struct CarrierLoss {};

// A start-up that cannot go on: each line is shown on the local screen in
// its colour on black, and the program ends without giving anything back
// to the board.
struct FailureLine {
    std::string Text;
    int Colour;  // kKeepColour: the local colour as it stands
};
inline constexpr int kKeepColour = -1;
struct StartupRefusal {
    std::vector<FailureLine> Lines;
};

}  // namespace kit
