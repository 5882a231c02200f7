#pragma once
// The seam between the kit and Linux. Everything the kit needs from the
// machine that tests must control goes through here: the clock, the sysop's
// console, the caller's line and the one blocking wait.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "kit/platform/console/console.h"
#include "kit/platform/line/line_choice.h"
#include "kit/platform/line/line_device.h"
#include "kit/platform/os/clock.h"

namespace kit {

inline constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

struct LineWatch {
    LineDevice* Line = nullptr;
    bool WantWrite = false;  // also wake when the line can take more output
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual Clock& Time() = 0;
    virtual Console& Sysop() = 0;

    // Lets a sysop's console attach from elsewhere, through a socket named
    // after the node in `directory` (CONSOLE=), from now until the door
    // ends; false, with the reason in `why`, when it cannot listen there.
    virtual bool OfferConsole(const std::string& directory, int node, std::string& why) = 0;

    // Where the caller's line is, decided at start-up before the port opens.
    virtual void ChooseLine(const LineChoice& choice) = 0;
    // The device behind serial port `port` (1..16) as chosen, or nothing when
    // no line answers there.
    virtual std::unique_ptr<LineDevice> OpenLine(int port) = 0;
    // What the last OpenLine that found no line tried and why it failed
    // ("descriptor 99 is not open"); empty when nothing is known.
    virtual std::string LineFailure() const { return {}; }

    // Blocks until new local keys arrive, a watched line has input (or room,
    // when asked), a hang-up is requested, a serial caller's carrier drops
    // (seen within a second), or the clock reaches the deadline.
    // Keys and bytes that were already there when the wait began and that the
    // kit chose not to read yet do not end it (so a timed pause with a key
    // waiting still sleeps); a dead line or a hang-up ends it at once.
    virtual void Wait(std::int64_t deadlineMs, std::span<const LineWatch> lines) = 0;

    // True once the board asked the door to hang up (SIGHUP, SIGTERM, a
    // broken pipe): the kit treats it as a lost carrier.
    virtual bool HangupRequested() = 0;

    // Runs the sysop's shell on the console and waits for it to end, or
    // for the call to: a hang-up requested or one of the caller's lines
    // gone hangs the shell up, and the kit then ends as on any carrier loss.
    virtual int RunShell(std::span<const LineWatch> lines) = 0;

    // A start-up failure told to a sysop who cannot see the local screen.
    virtual void TellOperator(std::string_view message) = 0;
};

}  // namespace kit
