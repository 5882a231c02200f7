#pragma once
// A caller working through a door: waits for a text to show, then types.

#include <string>
#include <vector>

#include "tests/support/caller_line.h"
#include "tests/support/visible_text.h"

namespace kit::testing {

// What the caller waits for, then the keys to send (none: just the wait).
struct Step {
    std::string Shows;
    std::string Keys;
};

// Follows the steps; false when a text never showed or the keys could not
// be sent, and `failed` then says which.
bool FollowSteps(CallerLine& line, VisibleText& screen, const std::vector<Step>& steps,
                 std::string& failed);

}  // namespace kit::testing
