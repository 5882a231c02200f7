#pragma once
// The sysop's shell, started for F5: $SHELL, else /bin/sh, with the signals
// the door ignores back at their defaults, in a process group of its own.
// The door waits for it the way it waits for anything: watching the call,
// which may end under the shell (the board hangs up, the caller's line
// drops); the shell is then hung up and the door goes on to its end.

#include <poll.h>
#include <sys/types.h>

#include <span>
#include <string>
#include <vector>

#include "kit/platform/os/descriptor.h"

namespace kit {

// What ends the sysop's shell before the sysop does: the call ending.
class ShellStop {
public:
    virtual ~ShellStop() = default;
    // Descriptors to poll besides the shell's own; they stir only when the
    // call may have ended.
    virtual std::vector<pollfd> Watches() const = 0;
    // How long a wait may sleep before Due() is asked again with nothing
    // stirred; -1 for as long as it takes.
    virtual int LookMs() const = 0;
    // True once the call is over; `stirred` are Watches() as poll() left them.
    virtual bool Due(std::span<const pollfd> stirred) = 0;
};

std::string SysopShell();

// Starts the shell; -1 when it cannot start. Without a terminal it runs on
// the door's own standard input, output and error, in a process group of
// its own that the terminal there, when it is the door's, gives the
// foreground to. With one (a pty's slave) it runs in a session of its own
// with that terminal as its controlling terminal and its standard input,
// output and error.
pid_t SpawnShell(const std::string& shell, const std::string& terminal = {});

// Readable once the process has ended; empty on kernels without pidfds.
UniqueFd ExitWatch(pid_t pid);

enum class ShellEvent { Own, Exited, CallEnded };
// One wait of a loop that runs the shell: until one of `own` stirs (their
// revents set), the shell ends, or the call does.
ShellEvent AwaitShell(std::span<pollfd> own, pid_t pid, int exitFd, ShellStop& stop);

// Waits for the program to end: its exit status, 128 + the signal that
// ended it, or -1.
int WaitForExit(pid_t pid);

// Ends a shell nobody waits for any more: SIGHUP (and SIGCONT, should it be
// stopped) to its process group, SIGKILL when it is still there a moment
// later. Its exit status as WaitForExit tells it.
int HangUpShell(pid_t pid, int exitFd);

// The shell on the door's own terminal until the sysop leaves it or the
// call ends; the terminal's foreground comes back to the door either way.
int RunShellHere(const std::string& shell, ShellStop& stop);

}  // namespace kit
