#pragma once
// A sysop's console attached to the door through its console socket: the
// local screen painted onto the connection and the keys read from it,
// exactly as on a terminal of the door's own; the shell, when the sysop asks
// for it there, on a pty whose bytes travel over the same connection.

#include <string>

#include "kit/platform/console/terminal_console.h"
#include "kit/platform/os/clock.h"
#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/sysop_shell.h"

namespace kit {

class AttachedConsole {
public:
    // Greets the console on the connection; the first Show paints all.
    AttachedConsole(UniqueFd connection, int node, Clock& clock);

    TerminalConsole& Screen() { return terminal_; }
    // Runs the shell for this console and waits for it; -1 when it could
    // not start.
    int RunShell(const std::string& shell, ShellStop& stop);

private:
    UniqueFd connection_;
    // After the connection, so that its last bytes leave before it closes.
    TerminalConsole terminal_;
};

// Tells a console it may not attach, and why; the connection then closes.
void RefuseConsole(UniqueFd connection, const std::string& reason);

}  // namespace kit
