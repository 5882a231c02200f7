#pragma once
// A program on a pseudo-terminal of its own, as a BBS runs a door for a
// caller or as a sysop runs one at the console: the slave is its controlling
// terminal and its standard input, output and error; the test holds the
// master.

#include <string>
#include <string_view>

#include "tests/support/child_process.h"
#include "tests/support/fd_stream.h"

namespace kit::testing {

struct TerminalSize {
    int Rows = 25;
    int Columns = 80;
};

class PtyProcess {
public:
    // TERM is xterm unless the command's environment says otherwise.
    explicit PtyProcess(const Command& command, TerminalSize size = {});

    // Keys for the program, as typed on the terminal.
    bool Write(std::string_view bytes) { return master_.Write(bytes); }
    // What the program wrote, waiting up to the timeout for the first byte.
    std::string Read(milliseconds timeout) { return master_.Read(timeout); }
    // True once the last holder of the terminal closed it.
    bool Ended() const { return master_.Ended(); }
    // Closes the master: the program sees the line hang up.
    void HangUp() { master_.Close(); }

    std::optional<ExitStatus> WaitExit(milliseconds timeout = kE2eTimeout) {
        return child_.WaitExit(timeout);
    }
    void Kill(int signal) { child_.Kill(signal); }
    pid_t Pid() const { return child_.Pid(); }
    int MasterFd() const { return master_.Fd(); }
    TerminalSize Size() const { return size_; }
    // The terminal's window made another size: the program gets SIGWINCH.
    void Resize(TerminalSize size);

private:
    struct Pty {
        UniqueFd Master;
        UniqueFd Slave;
    };
    static Pty OpenPty(TerminalSize size);
    PtyProcess(const Command& command, TerminalSize size, Pty pty);

    TerminalSize size_;
    FdStream master_;
    // After the master, so that the program is gone before the master closes.
    ChildProcess child_;
};

}  // namespace kit::testing
