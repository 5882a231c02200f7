/*
 * Runs a program on a pty and plays the terminal for it. Both waits loop over Pump(), which moves
 * output to the byte log and the screen, and the screen's replies back to the program.
 */
#include "tests/support/terminal_session.h"

namespace kit::testing {

TerminalSession::TerminalSession(const Command& command, TerminalSize size)
    : process_(command, size), screen_(size.Rows, size.Columns) {}

bool TerminalSession::WaitForText(std::string_view text, milliseconds timeout) {
    const Deadline deadline(timeout);
    // The screen is checked before the end of output, so text in the program's last bytes still
    // counts.
    while (!screen_.Contains(text)) {
        if (process_.Ended() || deadline.Passed()) return false;
        Pump(deadline.Remaining());
    }
    return true;
}

std::optional<ExitStatus> TerminalSession::WaitForExit(milliseconds timeout) {
    const Deadline deadline(timeout);
    // Reading goes on while waiting, because a program blocked on a full terminal buffer could not
    // exit. The reap gets what is left of the same deadline.
    while (!process_.Ended() && !deadline.Passed())
        Pump(deadline.Remaining());
    return process_.WaitExit(deadline.Remaining());
}

void TerminalSession::Pump(milliseconds timeout) {
    const std::string bytes = process_.Read(timeout);
    received_ += bytes;
    screen_.Feed(bytes);
    const std::string replies = screen_.TakeReplies();
    if (!replies.empty()) process_.Write(replies);
}

std::string TerminalSession::Dump() const {
    std::string dump;
    for (int row = 1; row <= screen_.Rows(); ++row) {
        dump += (row < 10 ? " " : "") + std::to_string(row) + "|" + screen_.Row(row) + "\n";
    }
    const VtPosition cursor = screen_.Cursor();
    dump += "cursor at row " + std::to_string(cursor.Row) + ", column " +
            std::to_string(cursor.Column) + "\n";
    return dump;
}

}  // namespace kit::testing
