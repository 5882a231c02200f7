#pragma once
// One call of a door on a fresh copy of the sample board, as the fault
// tests make it: DOOR.SYS for a caller on STDIO or on a socket (SOCKET=3),
// the caller finding the door's prompts by their words.

#include <functional>
#include <string>
#include <string_view>

#include "tests/support/caller_line.h"
#include "tests/support/caller_steps.h"
#include "tests/support/sample_board.h"
#include "tests/support/visible_text.h"

namespace kit::testing {

// A built program of the checkout by name.
std::string BuiltProgram(const std::string& name);
// True when a door wrote the board's DOOR.SYS back (in the board's own
// form) after the board wrote it.
bool DoorSysGivenBack(const TempDir& board);

class DoorCall {
public:
    // `door` is yl, ft or kv with its sample configuration; `adjust` may
    // change the command line or the limits before the door starts, and
    // `prepare` the board's files; `waiting` is on the line when it starts.
    DoorCall(
        const std::string& door, LineKind kind,
        const std::function<void(const TempDir&)>& prepare = [](const TempDir&) {},
        const std::function<void(Command&)>& adjust = [](Command&) {},
        std::string_view waiting = {});

    // Follows the steps; false when a text never showed (Failed() says which).
    bool Follow(const std::vector<Step>& steps) {
        return FollowSteps(line_, screen_, steps, failed_);
    }
    bool Shows(std::string_view text, milliseconds timeout = kE2eTimeout) {
        return screen_.WaitFor(text, timeout);
    }
    bool Send(std::string_view keys) { return line_.Send(keys); }
    const std::string& Failed() const { return failed_; }

    const TempDir& Board() const { return board_.Dir(); }
    CallerLine& Line() { return line_; }

private:
    SampleBoard board_;
    CallerLine line_;
    VisibleText screen_;
    std::string failed_;
};

}  // namespace kit::testing
