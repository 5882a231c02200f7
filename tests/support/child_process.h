#pragma once
// A program started the way a BBS starts a door: its own session, the
// descriptors it is handed at the numbers it expects, a working directory and
// environment of the test's choosing. The owner waits for it with a timeout;
// one still running when the owner goes is killed and reaped.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/deadline.h"
#include "tests/support/system_calls.h"

namespace kit::testing {

// A descriptor of the test that the child gets as `ChildFd`.
struct InheritedFd {
    int ParentFd;
    int ChildFd;
};

struct Command {
    // The program (a path, or a name looked up in PATH) and its arguments.
    std::vector<std::string> Argv{};
    // Empty: the test's own.
    std::string WorkDir{};
    // Set on top of the test's environment; a later entry wins.
    std::vector<std::pair<std::string, std::string>> Environment{};
    // Besides standard input, output and error, e.g. a caller's socket at 3.
    std::vector<InheritedFd> Inherited{};
    // The largest file the program may write (RLIMIT_FSIZE), as on a full
    // disk: writes past it fail with EFBIG, SIGXFSZ being ignored.
    std::optional<std::uint64_t> FileSizeLimit{};
};

struct ExitStatus {
    int Code = 0;    // what it returned, when no signal ended it
    int Signal = 0;  // the signal that ended it, or 0

    static ExitStatus Exited(int code) { return {code, 0}; }
    static ExitStatus KilledBy(int signal) { return {0, signal}; }
    bool operator==(const ExitStatus&) const = default;
};
void PrintTo(const ExitStatus& status, std::ostream* out);

enum class ControllingTerminal { None, StandardInput };

class ChildProcess {
public:
    // Starts the program with `standard` (its descriptors 0-2) and the
    // command's inherited descriptors. Throws when it cannot be started.
    ChildProcess(const Command& command, const std::vector<InheritedFd>& standard,
                 ControllingTerminal terminal);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Nothing when it is still running at the timeout.
    std::optional<ExitStatus> WaitExit(milliseconds timeout = kE2eTimeout);
    // Does nothing once it has been reaped.
    void Kill(int signal);

private:
    pid_t pid_;
    UniqueFd exitFd_;  // a pidfd: readable once the child has ended
    std::optional<ExitStatus> status_;
};

}  // namespace kit::testing
