#pragma once
// The line device behind a port of the serial driver on Windows, as the
// board chose the caller's line: the board's socket, one the door connects
// to, or a serial port. Windows's OpenChosenLine: boards there have no
// STDIO line, and so no caller's terminal to keep.

#include <memory>
#include <string>

#include "kit/platform/line/line_choice.h"
#include "kit/platform/line/line_device.h"

namespace kit {

// Nothing when no line answers there, with what was tried and why in `why`.
std::unique_ptr<LineDevice> OpenWindowsLine(const LineChoice& choice, int port, std::string& why);

}  // namespace kit
