#pragma once
// What the command line asks of the caller's line, handed from OpenDoor to
// the drop file's reader, which opens the line.

#include <string>

#include "kit/platform/line/line_choice.h"
#include "kit/session/command_tail.h"

namespace kit {

struct LineRequest {
    // Where the caller's line is (keywords STDIO, SOCKET=, CONNECT=, DEVICE=,
    // RAW, UTF8, or a DOOR32.SYS comm type); handed to the platform when the
    // port opens.
    LineChoice Choice;
    // True once a keyword chose the line: it then wins over the drop file.
    bool ByKeyword = false;
    // The command tail's IRQ= and ADDR= tokens, for OpenComPort.
    std::string IrqToken;
    std::string AddrToken;
};

// What the keywords of the command tail ask for.
LineRequest LineRequestOf(const CommandTail& tail);

}  // namespace kit
