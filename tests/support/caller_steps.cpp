/*
 * Goes through the steps in order, waiting for each text before sending its keys, and stops at the
 * first step that fails, with the reason in failed.
 */
#include "tests/support/caller_steps.h"

namespace kit::testing {

bool FollowSteps(CallerLine& line, VisibleText& screen, const std::vector<Step>& steps,
                 std::string& failed) {
    for (const Step& step : steps) {
        if (!screen.WaitFor(step.Shows)) {
            failed = "never showed \"" + step.Shows + "\"";
            return false;
        }
        if (!step.Keys.empty() && !line.Send(step.Keys)) {
            failed = "could not send the keys after \"" + step.Shows + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace kit::testing
