#pragma once
// A program on a pty seen through a terminal emulator: keys go in as typed,
// everything it writes is kept byte for byte and painted on the screen, and
// the screen's answers to its queries go back to it, as a caller's terminal
// program or the sysop's console would.

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/pty_process.h"
#include "tests/support/vt_screen.h"
#include "tests/support/xterm_keys.h"

namespace kit::testing {

class TerminalSession {
public:
    explicit TerminalSession(const Command& command, TerminalSize size = {});

    bool Send(std::string_view keys) { return process_.Write(keys); }
    // The window made another size, the emulator's and the program's.
    void Resize(TerminalSize size) {
        screen_.Resize(size.Rows, size.Columns);
        process_.Resize(size);
    }
    // Paints the program's output until the text (UTF-8) shows on some row;
    // false on timeout or when the program's output ends first.
    bool WaitForText(std::string_view text, milliseconds timeout = kE2eTimeout);
    // Paints the program's output until it ends, then reaps the program.
    std::optional<ExitStatus> WaitForExit(milliseconds timeout = kE2eTimeout);

    const VtScreen& Screen() const { return screen_; }
    // Every byte the program wrote to its terminal.
    const std::string& Received() const { return received_; }
    // The screen with row numbers and the cursor, for a failing test to show.
    std::string Dump() const;
    PtyProcess& Process() { return process_; }

private:
    void Pump(milliseconds timeout);

    PtyProcess process_;
    VtScreen screen_;
    std::string received_;
};

}  // namespace kit::testing
