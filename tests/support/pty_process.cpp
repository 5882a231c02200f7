/*
 * Runs a program on a pseudo-terminal: the slave becomes its standard input, output and error and
 * its controlling terminal, while the test keeps the master. The pair is opened and sized before
 * the program starts, so its first look at the window finds the right size.
 */
#include "tests/support/pty_process.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>

namespace kit::testing {
namespace {

Command WithTerm(Command command) {
    // Goes first because a later entry wins, so a TERM set by the command itself still holds.
    command.Environment.insert(command.Environment.begin(), {"TERM", "xterm"});
    return command;
}

void SetWindow(int master, TerminalSize size) {
    winsize window{};
    window.ws_row = static_cast<unsigned short>(size.Rows);
    window.ws_col = static_cast<unsigned short>(size.Columns);
    CheckCall(::ioctl(master, TIOCSWINSZ, &window), "TIOCSWINSZ");
}

}  // namespace

PtyProcess::Pty PtyProcess::OpenPty(TerminalSize size) {
    Pty pty;
    // O_NOCTTY keeps the terminal from becoming the test's own controlling terminal.
    pty.Master = CheckFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), "posix_openpt");
    CheckCall(::grantpt(pty.Master.Get()), "grantpt");
    CheckCall(::unlockpt(pty.Master.Get()), "unlockpt");
    char name[64];
    if (::ptsname_r(pty.Master.Get(), name, sizeof name) != 0) ThrowSystemError("ptsname_r");
    pty.Slave = CheckFd(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC), name);
    SetWindow(pty.Master.Get(), size);
    return pty;
}

PtyProcess::PtyProcess(const Command& command, TerminalSize size)
    : PtyProcess(command, size, OpenPty(size)) {}

void PtyProcess::Resize(TerminalSize size) {
    SetWindow(master_.Fd(), size);
    // Recorded only once the kernel took the size, as SetWindow throws on failure.
    size_ = size;
}

// The slave closes here when `pty` goes, so that only the program holds it
// and its end shows on the master.
PtyProcess::PtyProcess(const Command& command, TerminalSize size, Pty pty)
    : size_(size),
      master_(std::move(pty.Master)),
      child_(WithTerm(command), {{pty.Slave.Get(), 0}, {pty.Slave.Get(), 1}, {pty.Slave.Get(), 2}},
             ControllingTerminal::StandardInput) {}

}  // namespace kit::testing
