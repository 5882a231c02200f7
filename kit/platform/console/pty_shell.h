#pragma once
// The sysop's shell for a console attached through a socket: the shell gets
// a pty of its own (80x25, like the local screen), and its bytes travel
// between the pty and the console's connection until the shell ends. A
// console that leaves meanwhile, or a call that ends, hangs the shell up.

#include <string>

#include "kit/platform/os/sysop_shell.h"

namespace kit {

// The shell's exit status as WaitForExit tells it; -1 when it could not start.
int RunShellOnPty(const std::string& shell, int peerFd, ShellStop& stop);

}  // namespace kit
