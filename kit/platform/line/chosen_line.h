#pragma once
// The line device behind a port of the serial driver, as the board chose
// the caller's line.

#include <memory>

#include "kit/platform/line/line_choice.h"
#include "kit/platform/line/line_device.h"

namespace kit {

class CallerTerminal;  // line/caller_terminal.h: the caller's terminal on STDIO (Linux)

// Nothing when no line answers there, with what was tried and why in `why`:
// a serial device that cannot be opened, a descriptor that is no socket, a
// connection nobody accepts. A line on standard input and output leaves
// its terminal to `terminal`.
std::unique_ptr<LineDevice> OpenChosenLine(const LineChoice& choice, int port, std::string& why,
                                           CallerTerminal& terminal);

// True when the descriptor is open in the door and is a socket, as the one
// a board hands over for the caller's line.
bool IsOpenSocket(int fd);

}  // namespace kit
